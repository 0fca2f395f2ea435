/*
 * Tests how gathered experience turns into item drops and how the server chooses the next one. A
 * gain adds to the experience and draws against it; a drop stores the item, queues an action and
 * clears the next item, so nothing drops until an answer names another. The listeners write that
 * answer into the user data, where the next gain finds it. The tests call them directly or go
 * through the whole send queue.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/resources/user_default.h"
#include "engine/scene/node.h"
#include "game/data/player/item_reward_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/support/log_capture.h"

namespace {

const UserDataManager::DataOwner kPlayer = UserDataManager::PLAYER;

// How many "drop-item" actions wait in the general batch.
size_t dropActionsQueued() {
    const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
    const std::string text(batch.getData(), static_cast<size_t>(batch.getSize()));
    // Both quotes around the name belong to the pattern, so a longer type that merely starts the
    // same way is not counted.
    const std::string type = "\"type\":\"drop-item\"";
    size_t count = 0;
    for (size_t at = text.find(type); at != std::string::npos; at = text.find(type, at + 1)) {
        ++count;
    }
    return count;
}

rapidjson::Document answer(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return document;
}

class ItemRewardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the draws repeat from run to run, which keeps the counted test below
        // from failing by chance.
        srand48(7);
        // A full barn: drops go in without a capacity test.
        barn.capacity = 1;
        storage.setBarnInfo(&barn);
        // One feed fills the capacity of 1, so a drop into the barn succeeds just when capacity is
        // not tested.
        storage.addBarnItemQtyByID("feed-01", 1);
    }
    void TearDown() override {
        // The flag is global, and the demo mode test leaves it set; without this later tests would
        // queue no actions.
        _debug = false;
        // The nodes the test made are autoreleased; a frame would free them.
        eng::AutoreleasePool::getInstance()->drain();
    }

    farmtest::SettingsSandbox sandbox;
    farmtest::FreshUserData users;
    farmtest::FreshStorage storage;
    StorageBuildingData barn;
};

// In the second row 0.001 x 1000 = 1.0 beats even the highest draw, 0.999. In the next two the
// product is 0, which does not beat even a draw of 0. The last has a product of 1000 but no item
// to give.
TEST_F(ItemRewardManagerTest, TheChanceIsGatheredExperienceTimesTheRate) {
    struct Case {
        const char* item;
        double rate;
        int exp;
        bool drops;
    };
    // Draws lie in [0, 0.999]; the product must beat them.
    const Case certain[] = {
        {"supply-01-a", 1.0, 1, true},
        {"supply-01-a", 0.001, 1000, true},
        {"supply-01-a", 0.0, 1000, false},
        {"supply-01-a", 0.5, 0, false},
        {"", 1.0, 1000, false},
    };
    for (const Case& c : certain) {
        users.setNextDropItemData(kPlayer, c.item, c.rate);
        for (int draw = 0; draw < 200; ++draw) {
            // A new manager for each draw keeps anything gathered in one from reaching the next.
            ItemRewardManager rewards;
            EXPECT_EQ(c.drops ? c.item : "", rewards.tryGetItemRewardByExp(c.exp))
                << c.rate << " x " << c.exp;
        }
    }

    // 50 experience at rate 0.01 beats about half of the draws.
    users.setNextDropItemData(kPlayer, "supply-01-a", 0.01);
    // 50 x 0.01 = 0.5, so about 1000 of the 2000 draws should drop. The bounds leave 100 on either
    // side, over four standard deviations of about 22.
    int drops = 0;
    for (int draw = 0; draw < 2000; ++draw) {
        ItemRewardManager rewards;
        if (!rewards.tryGetItemRewardByExp(50).empty()) ++drops;
    }
    EXPECT_GT(drops, 900);
    EXPECT_LT(drops, 1100);
}

TEST_F(ItemRewardManagerTest, ExperienceKeepsGatheringWhileNothingDrops) {
    // Stored before the manager is built, because the manager starts from this value.
    eng::UserDefault::getInstance()->setIntegerForKey(ItemRewardManager::ACC_EXP_KEY, 40);
    ItemRewardManager rewards;
    EXPECT_EQ(40, rewards.getAccumulatedExp());

    users.setNextDropItemData(kPlayer, "", 1.0);
    rewards.tryGetItemReward(5, nullptr);
    rewards.tryGetItemReward(7, nullptr);
    EXPECT_EQ(52, rewards.getAccumulatedExp());
    // The one item is the feed from SetUp, so the two gains added nothing: 40 + 5 + 7 = 52 stays
    // gathered.
    EXPECT_EQ(1, storage.getNumOfItem(ItemData::BARN));

    // The stored value changes only when asked to.
    EXPECT_EQ(40,
              eng::UserDefault::getInstance()->getIntegerForKey(ItemRewardManager::ACC_EXP_KEY));
    rewards.saveData();
    EXPECT_EQ(52,
              eng::UserDefault::getInstance()->getIntegerForKey(ItemRewardManager::ACC_EXP_KEY));
}

TEST_F(ItemRewardManagerTest, ADropWaitsForTheServerToNameTheNextItem) {
    ItemRewardManager rewards;
    users.setNextDropItemData(kPlayer, "supply-01-a", 1.0);
    // The batch is shared and may already hold actions, so the checks compare with this count
    // instead of with zero.
    const size_t actionsBefore = dropActionsQueued();
    eng::Node* source = eng::Node::create();
    source->setPosition(eng::Vec2(300, 200));

    // 3 experience at rate 1.0 gives 3, above the highest draw, so this drop is certain. It also
    // uses up the gathered experience and clears both the next item and its rate.
    rewards.tryGetItemReward(3, source);
    EXPECT_EQ(1, storage.getBarnItemQtyByID("supply-01-a")) << "no capacity test";
    EXPECT_EQ(actionsBefore + 1, dropActionsQueued());
    EXPECT_EQ("", users.getNextDropItemId(kPlayer));
    EXPECT_FLOAT_EQ(0.0f, users.getNextDropConvertionRate(kPlayer));
    EXPECT_EQ(0, rewards.getAccumulatedExp());
    EXPECT_TRUE(storage.getItemsCollecting().empty()) << "the icon landed";

    // Until the answer, experience drops nothing.
    for (int i = 0; i < 20; ++i) rewards.tryGetItemReward(100, source);
    EXPECT_EQ(1, storage.getBarnItemQtyByID("supply-01-a"));
    EXPECT_EQ(actionsBefore + 1, dropActionsQueued());

    // The answer names the next item whatever its code; the next gain drops it.
    IRMDropItemActionListener().onActionResponse(
        500, answer(R"({"action":"drop-item","code":500,"next_drop_item":"feed-02",)"
                    R"("drop_convertion_rate":1.0})"));
    EXPECT_EQ("feed-02", users.getNextDropItemId(kPlayer));
    // At rate 1.0 a single point of experience is enough to beat 0.999, so the drop does not
    // depend on luck.
    rewards.tryGetItemReward(1, source);
    EXPECT_EQ(1, storage.getBarnItemQtyByID("feed-02"));
    EXPECT_EQ(actionsBefore + 2, dropActionsQueued());

    // A level-up answer carries the next drop too.
    IRMLevelUpActionListener().onActionResponse(
        0, answer(R"({"action":"level-up","code":0,"next_drop_item":"crop-01",)"
                  R"("drop_convertion_rate":0.5})"));
    EXPECT_EQ("crop-01", users.getNextDropItemId(kPlayer));
    EXPECT_FLOAT_EQ(0.5f, users.getNextDropConvertionRate(kPlayer));
}

// Here the answer takes the full path: the batch is pushed to the queue, sent over the sandboxed
// transport, and the reply is handed on by its action name. The queue is shared, so it is reset at
// both ends of the test.
TEST_F(ItemRewardManagerTest, TheQueueHandsTheDropAnswerToTheRegisteredListener) {
    farmtest::HttpSandbox http;
    SendActionManager* queue = SendActionManager::getInstance();
    queue->reset();
    ItemRewardManager rewards;
    users.setNextDropItemData(kPlayer, "supply-01-a", 1.0);
    rewards.tryGetItemReward(1, nullptr);
    // The drop has cleared the next item, so the "feed-02" found later can come just from the
    // reply.
    ASSERT_EQ("", users.getNextDropItemId(kPlayer));

    // The reply has to be waiting before the request is delivered.
    http.transport().pushReply(200, R"({"state":{"code":0},"data":[{"action":"drop-item",)"
                                    R"("code":0,"next_drop_item":"feed-02",)"
                                    R"("drop_convertion_rate":1.0}]})");
    ServerActionManager::getInstance()->pushGeneralAction();
    queue->sendAction();
    http.deliver();
    ASSERT_EQ(1u, http.transport().requestCount());
    EXPECT_NE(std::string::npos, http.transport().requests()[0].body.find("drop-item"));
    EXPECT_TRUE(queue->isHandleAllActionBatch());

    EXPECT_EQ("feed-02", users.getNextDropItemId(kPlayer));
    rewards.tryGetItemReward(1, nullptr);
    EXPECT_EQ(1, storage.getBarnItemQtyByID("feed-02"));
    queue->reset();
}

// The crop lands in the silo, not in the barn, and the action count stays as it was.
TEST_F(ItemRewardManagerTest, DemoModeDropsWithoutAnAction) {
    _debug = true;
    ItemRewardManager rewards;
    users.setNextDropItemData(kPlayer, "crop-01", 1.0);
    const size_t actionsBefore = dropActionsQueued();
    rewards.tryGetItemReward(1, nullptr);
    EXPECT_EQ(1, storage.getSiloItemQtyByID("crop-01"));
    EXPECT_EQ(actionsBefore, dropActionsQueued());
}

// The item and rate set beforehand have to be cleared, not kept: an answer without them leaves an
// empty id and rate 0, so no drop follows until another answer names one.
TEST_F(ItemRewardManagerTest, AnAnswerWithoutTheDropMembersMeansNoNextDrop) {
    users.setNextDropItemData(kPlayer, "feed-01", 1.0);
    farmtest::LogCapture log;
    IRMDropItemActionListener().onActionResponse(99, answer(R"({"code":"99"})"));
    EXPECT_EQ("", users.getNextDropItemId(kPlayer));
    EXPECT_FLOAT_EQ(0.0f, users.getNextDropConvertionRate(kPlayer));
    EXPECT_TRUE(log.contains("next_drop_item"));
}

}  // namespace
