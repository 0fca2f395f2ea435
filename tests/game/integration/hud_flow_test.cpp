// The HUD's own steps in the running game against the development server:
// following a visited friend and closing a level-up, each through its
// button, and a fresh login agreeing with what the client showed.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/script/tutorials_done.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/change_world_loading_screen.h"
#include "game/app/error_popup.h"
#include "game/app/other_world_layer.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/ui/hud/level_up_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/game_run_fixture.h"
#include "tests/server/game_client.h"

namespace {

using logintest::AnswerCodes;

UserDataManager* users() { return UserDataManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }
FriendDataManager* friends() { return FriendDataManager::getInstance(); }

// What a level-up can change, as the client holds it.
struct Wealth {
    int level = 0;
    int exp = 0;
    int coins = 0;
    int diamonds = 0;
    std::map<std::string, int> items;

    bool operator==(const Wealth& o) const {
        return level == o.level && exp == o.exp && coins == o.coins && diamonds == o.diamonds &&
               items == o.items;
    }
};

void PrintTo(const Wealth& w, std::ostream* os) {
    *os << "level " << w.level << ", exp " << w.exp << ", " << w.coins << " coins, " << w.diamonds
        << " diamonds";
    for (const auto& [item, quantity] : w.items) *os << ", " << item << " " << quantity;
}

class HudFlowTest : public logintest::GameRunTest {
protected:
    void TearDown() override {
        for (const std::string& id : followedHere) friends()->removeFollowedBy(id);
        logintest::GameRunTest::TearDown();
    }
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    static bool visitShows() {
        GameScene* game = gameScene();
        return game && game->getChildByName(OtherWorldLayer::kNodeName) &&
               !game->getChildByName(ChangeWorldLoadingScreen::kClassName);
    }
    static eng::Node* shownOnScene(const char* name) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? scene->getChildByName(name) : nullptr;
    }
    // The first field of the farm whose crop is ripe.
    static FarmSlot* ripeField() {
        for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
            auto* field = dynamic_cast<FarmSlot*>(object);
            auto* crop = field ? field->getChildByName<Crop*>(FarmSlot::kCropName) : nullptr;
            if (crop && crop->getIsReady()) return field;
        }
        return nullptr;
    }
    // The player's wealth, with the stock of the items named.
    static Wealth wealth(const std::vector<std::string>& itemIds) {
        Wealth w{users()->getUserLevel(UserDataManager::PLAYER),
                 users()->getUserExp(UserDataManager::PLAYER),
                 storage()->getCoin(),
                 storage()->getPremiumCoin(),
                 {}};
        for (const std::string& id : itemIds) w.items[id] = storage()->getItemQtyByID(id);
        return w;
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }

    // No tutorial dialogue takes the touches: these play the HUD, not them.
    TutorialsDoneManagers tutorialsDone;
    std::vector<std::string> followedHere;
};

// Player A visits B's farm the way the game does and taps the follow button
// of the visited farmer's panel: one "follow" goes and is accepted, and A's
// next start lists B among the followed.
TEST_F(HudFlowTest, AFollowTappedOnAVisitedFarmIsInTheFollowedListAfterTheNextLogin) {
    ASSERT_TRUE(startGame());
    const std::string friendId = account_user_id;
    useNewPlayer();
    ASSERT_TRUE(startGame());
    ASSERT_NE(account_user_id, friendId);
    ASSERT_FALSE(friends()->isFollowedBy(friendId));

    gameScene()->loadOtherWorld(friendId);
    ASSERT_TRUE(runUntil(visitShows, 30.0));
    ASSERT_EQ(WorldObjectManager::getInstance()->getCurWorldUserType(), WorldObjectManager::FRIEND);

    AnswerCodes answers({"follow", "unfollow"});
    ASSERT_TRUE(tapMenuChild("MainUI/follow_button"));
    followedHere.push_back(friendId);
    EXPECT_TRUE(friends()->isFollowedBy(friendId));
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(answers.codes["follow"], std::vector<int>{0});
    EXPECT_EQ(answers.codes.count("unfollow"), 0u);

    // The client forgets, so that only the server's list can bring B back.
    friends()->removeFollowedBy(friendId);
    ASSERT_TRUE(startGame());
    EXPECT_TRUE(friends()->isFollowedBy(friendId));
    EXPECT_EQ(friends()->getFollowedBys().size(), 1u);
}

// An account one point short of level 2 harvests ripe wheat; the level-up
// popup opens and its tick button closes it. What the client then holds,
// rewards included, is what the next start's data from the server shows.
TEST_F(HudFlowTest, ALevelUpsRewardsAreWhatTheServerCreditsAfterTheNextLogin) {
    ASSERT_TRUE(startGame());
    const int target = users()->getLevelUpExp(UserDataManager::PLAYER);
    ASSERT_GT(target, 0);
    sql("UPDATE users SET exp = " + std::to_string(target - 1) + " WHERE user_id = '" +
        account_user_id + "'");
    ASSERT_TRUE(startGame());
    ASSERT_EQ(users()->getUserLevel(UserDataManager::PLAYER), 1);
    ASSERT_EQ(users()->getUserExp(UserDataManager::PLAYER), target - 1);

    const LevelUpStaticData* reached = StaticDataManager::getInstance()->getLevelUpStaticData(2);
    ASSERT_NE(reached, nullptr);
    std::vector<std::string> itemIds = {"crop-01"};
    for (const UnlockItem& reward : reached->items) itemIds.push_back(reward.item_id);
    ASSERT_GT(reached->coin + reached->premium_coin + static_cast<int>(reached->items.size()), 0)
        << "level 2 gives something to compare";
    const Wealth before = wealth(itemIds);

    // The level-up's answer has the game's own listener (the next drop), so
    // the server's credit shows in the next start's data instead.
    AnswerCodes answers({"harvest"});
    ASSERT_TRUE(runUntil([] { return ripeField() != nullptr; }, 10.0))
        << "a new farm's wheat is ripe";
    ASSERT_TRUE(ripeField()->harvestCrop());
    ASSERT_TRUE(runUntil([] { return shownOnScene(LevelUpMenu::kNodeName) != nullptr; }, 10.0));
    ASSERT_TRUE(runUntil(
        [] {
            auto* menu = dynamic_cast<LevelUpMenu*>(shownOnScene(LevelUpMenu::kNodeName));
            return menu && menu->isReady();
        },
        5.0));
    ASSERT_TRUE(tapMenuChild("LevelUpMenu/tick_button"));
    ASSERT_TRUE(runUntil([] { return !shownOnScene(LevelUpMenu::kNodeName); }, 5.0));

    const Wealth shown = wealth(itemIds);
    EXPECT_EQ(shown.level, 2);
    EXPECT_EQ(shown.coins, before.coins + reached->coin);
    EXPECT_EQ(shown.diamonds, before.diamonds + reached->premium_coin);
    for (const UnlockItem& reward : reached->items) {
        if (reward.item_id == "crop-01") continue;  // the harvest adds to it too
        EXPECT_EQ(shown.items.at(reward.item_id), before.items.at(reward.item_id) + reward.quantity)
            << reward.item_id;
    }
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(answers.codes["harvest"], std::vector<int>{0});

    ASSERT_TRUE(startGame());
    EXPECT_EQ(wealth(itemIds), shown);
}

}  // namespace
