/*
 * Takes the order board through its whole cycle: a periodic update fills empty slots, filling an
 * order takes goods from storage and moves the order to a single waiting place, collecting pays it
 * out, and trashing starts a wait that ends in a replacement. Tests put orders on the board by
 * loading server JSON, by starting the generator, or both. Starting the generator empties the
 * slots, so orders meant to stay are loaded after it. Outcomes are read from the slots, the
 * storage, the fixture's truck and board, and the text of the queued server actions.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/orders/not_enough_res_menus.h"
#include "game/data/orders/truck_order_farm_view.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/data/static/time_util.h"
#include "game/net/server_action_manager.h"
#include "game/ui/farm/truck_order_menu_callback_node.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/support/unfilled_seam.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::pair<std::string, int>>;

// An empty board behind TruckOrderManager::getInstance() for the test.
class FreshTruckOrders : public TruckOrderManager {
public:
    FreshTruckOrders() { replaceInstance(this); }
    // Passes null and not the instance registered before, so a board created inside a test does
    // not put the fixture's own board back when it goes.
    ~FreshTruckOrders() override { replaceInstance(nullptr); }
};

// Keeps the lines in mission order, so comparing the result also checks their sequence.
Lines linesOf(const TruckMission& mission) {
    Lines lines;
    for (const auto& line : mission.items) lines.emplace_back(line->item_id, line->quantity);
    return lines;
}

// A saved order as the server sends it: numbers as decimal texts.
std::string missionJson(const std::string& id, int position, const Lines& lines,
                        long long trashEnd = 0) {
    std::string items;
    for (const auto& line : lines) {
        if (!items.empty()) items += ",";
        // Each line gets the same small rewards, 1 XP and 2 coins. Ids are pasted in without
        // escaping and must not contain quotes.
        items += R"({"item_id":")" + line.first + R"(","reward_exp":"1","reward_coin":"2",)" +
                 R"("quantity":")" + std::to_string(line.second) + R"("})";
    }
    // The order's own reward is fixed at 40 coins and 12 XP whatever its lines say; the test that
    // collects a reward counts on these numbers.
    return R"({"mission_id":")" + id + R"(","reward_coin":"40","reward_exp":"12",)" +
           R"("reward_ticket":"","position":")" + std::to_string(position) +
           R"(","mission_holder_model_id":"03","trash_end_timestamp":")" +
           std::to_string(trashEnd) + R"(","level_when_create":"6","world_id":"me-farm",)" +
           R"("items":[)" + items + "]}";
}

class TruckOrderManagerTest : public farmtest::OrdersTest {
protected:
    // The base set-up runs first because it prepares the player whose level is changed here. Level
    // 6 is past the two levels served by fixed templates, so orders are drawn at random unless a
    // test changes it.
    void SetUp() override {
        OrdersTest::SetUp();
        users.setUserLevel(UserDataManager::PLAYER, 6);
    }

    // A fresh generator from the loaded static data, as the start-up bundle
    // makes it.
    void startGenerator() {
        const StaticDataManager* statics = StaticDataManager::getInstance();
        orders.init(statics->getGameParameters(), statics->getItemStaticDatas());
    }
    // Passes a full interval, so one call is enough to make the board do its periodic work once.
    void tick() { orders.update(TruckOrderManager::UPDATE_INTERVAL); }
    void load(const std::vector<std::string>& missions) {
        std::string json = "{";
        for (size_t i = 0; i < missions.size(); ++i) {
            if (i) json += ",";
            json += "\"m" + std::to_string(i) + "\":" + missions[i];
        }
        json += "}";
        rapidjson::Document document;
        document.Parse(json.c_str());
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with nothing loaded.
        ASSERT_FALSE(document.HasParseError()) << json;
        orders.setData(document);
    }
    // Null means an empty slot. Look the slot up again after each action, since filling, deleting
    // or replacing an order changes what it holds.
    TruckMission* slot(int index) { return orders.getTruckOrderData()->getTruckMission(index); }
    TruckMission* waiting() { return orders.getTruckOrderData()->getWaitToCollectMission(); }

    FreshTruckOrders orders;
};

TEST_F(TruckOrderManagerTest, LevelsFourAndFiveFillTheirSlotsWithTheFixedTemplatesInTurn) {
    struct Case {
        int level;
        const char* counterKey;
        std::vector<Lines> lines;
        std::vector<std::pair<int, int>> coinAndExp;
    };
    // The totals fit fixed amounts per unit: 8 coins and 7 XP for rawproduct-01, 2 and 1 for
    // crop-01. The second order of level 4 thus comes to 8 + 4 x 2 = 16 coins and 7 + 4 x 1 = 11
    // XP.
    const Case cases[] = {
        {4,
         "mission_4_ptr",
         {{{"rawproduct-01", 2}},
          {{"rawproduct-01", 1}, {"crop-01", 4}},
          {{"crop-01", 3}, {"crop-02", 2}}},
         {{16, 14}, {16, 11}, {10, 7}}},
        {5,
         "mission_5_ptr",
         {{{"product-01-01", 1}},
          {{"crop-01", 7}},
          {{"rawproduct-01", 3}},
          {{"product-01-01", 1}, {"crop-02", 2}}},
         {{11, 11}, {14, 7}, {24, 21}, {15, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new board for each level, so that the second case does not find its slots taken by the
        // first. Each level also counts under its own settings key.
        FreshTruckOrders board;
        users.setUserLevel(UserDataManager::PLAYER, c.level);
        const StaticDataManager* statics = StaticDataManager::getInstance();
        board.init(statics->getGameParameters(), statics->getItemStaticDatas());
        // A single update fills all allowed slots, taking the templates in slot order.
        board.update(TruckOrderManager::UPDATE_INTERVAL);

        // The fixture allows exactly as many orders as the level has templates.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const TruckMission* mission =
                board.getTruckOrderData()->getTruckMission(static_cast<int>(i));
            ASSERT_NE(mission, nullptr) << i;
            EXPECT_EQ(linesOf(*mission), c.lines[i]) << i;
            EXPECT_EQ(mission->reward_coin, c.coinAndExp[i].first);
            EXPECT_EQ(mission->reward_exp, c.coinAndExp[i].second);
            for (const auto& line : mission->items) {
                // Template orders state their reward for the order as a whole and leave the lines
                // at 0.
                EXPECT_EQ(line->reward_coin, 0);
                EXPECT_EQ(line->reward_exp, 0);
            }
        }
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(c.counterKey),
                  static_cast<int>(c.lines.size()));
    }
}

TEST_F(TruckOrderManagerTest, TheTemplateCounterSurvivesARestart) {
    users.setUserLevel(UserDataManager::PLAYER, 4);
    // Stored before the generator starts, as a restarted game would find it.
    eng::UserDefault::getInstance()->setIntegerForKey("mission_4_ptr", 5);
    startGenerator();
    // After the stored 5 orders the cycle of three goes on with template 2.
    std::unique_ptr<TruckMission> next = orders.createTruckMission(0, 4);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(linesOf(*next), (Lines{{"crop-01", 3}, {"crop-02", 2}}));
    // The stored number is the running count of orders, 6, and not the position in the cycle,
    // which would be 0 again.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("mission_4_ptr"), 6);

    // A counter that went bad in the settings starts the cycle again.
    eng::UserDefault::getInstance()->setIntegerForKey("mission_5_ptr", -7);
    startGenerator();
    next = orders.createTruckMission(0, 5);
    ASSERT_NE(next, nullptr);
    // In C++ -7 % 4 is -3, which would point before the first of the four templates, so a negative
    // count must be caught before it is used.
    EXPECT_EQ(linesOf(*next), (Lines{{"product-01-01", 1}}));
}

TEST_F(TruckOrderManagerTest, NewOrdersAreReportedWithTheirIdsAndCustomer) {
    startGenerator();
    tick();
    const int allowed = StaticDataManager::getInstance()->getOrderAllowNum(6);
    EXPECT_EQ(actionCount("create-mission"), allowed);
    // Goes through all the slots, not just the allowed ones, so an order placed beyond the level's
    // allowance is noticed.
    for (int i = 0; i < TruckOrderData::SLOT_COUNT; ++i) {
        const TruckMission* mission = slot(i);
        if (i >= allowed) {
            EXPECT_EQ(mission, nullptr) << i;
            continue;
        }
        ASSERT_NE(mission, nullptr) << i;
        const std::string suffix = "_" + std::to_string(i);
        // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(mission->mission_id.rfind("me-", 0), 0u) << mission->mission_id;
        // The slot number at the end keeps apart the ids of orders made in the same tick.
        EXPECT_EQ(mission->mission_id.substr(mission->mission_id.size() - suffix.size()), suffix);
        EXPECT_EQ(mission->position, i);
        // The customer is a number from 1 to 10 written with two digits, so 7 has to appear as 07.
        const int holder = std::stoi(mission->mission_holder_model_id);
        EXPECT_EQ(mission->mission_holder_model_id.size(), 2u);
        EXPECT_GE(holder, 1);
        EXPECT_LE(holder, 10);
        EXPECT_EQ(mission->world_id, "me-farm");
        EXPECT_EQ(mission->level_when_create, 6);
        // Zero means the order is not trashed; any later value would be the end of its wait.
        EXPECT_EQ(mission->trash_end_timestamp, 0);
        // The server must learn of the order under the very id the board keeps, because later
        // actions refer to it by that id.
        EXPECT_NE(generalBatch().find("\"mission_id\":\"" + mission->mission_id + "\""),
                  std::string::npos);
    }
}

TEST_F(TruckOrderManagerTest, NoOrderBelowLevelFourAndNoneBeforeTheGeneratorStarts) {
    // An update without a generator must pass quietly and leave the board empty.
    tick();
    EXPECT_EQ(slot(0), nullptr) << "no generator yet";
    startGenerator();
    users.setUserLevel(UserDataManager::PLAYER, 3);
    // Several ticks show that the level holds orders back for good and does not merely delay them.
    for (int i = 0; i < 5; ++i) tick();
    for (int i = 0; i < TruckOrderData::SLOT_COUNT; ++i) EXPECT_EQ(slot(i), nullptr) << i;
    EXPECT_EQ(actionCount("create-mission"), 0);
}

TEST_F(TruckOrderManagerTest, TheTickRunsEveryTwoSecondsAndShowsTheBoard) {
    startGenerator();
    // Asks for 99 of an item that is not in storage, so slot 1 is taken but can never become
    // ready. It is loaded after the generator starts, which would otherwise clear it.
    load({missionJson("unfillable", 1, {{"parts-a-01", 99}})});
    // The elapsed times add up across calls: 1.0 + 0.5 stays below the interval of 2 seconds, and
    // the next 0.5 reaches it.
    orders.update(1.0f);
    orders.update(0.5f);
    EXPECT_EQ(slot(0), nullptr);
    orders.update(0.5f);
    ASSERT_NE(slot(0), nullptr);

    // Stocks exactly what the new order asks for. The views change only with the tick that
    // follows.
    for (const auto& line : slot(0)->items) storage.addItemQtyByID(line->item_id, line->quantity);
    tick();
    EXPECT_TRUE(board()->views[0].occupied);
    EXPECT_TRUE(board()->views[0].ready);
    EXPECT_TRUE(board()->views[1].occupied);
    EXPECT_FALSE(board()->views[1].ready);
    EXPECT_FALSE(board()->views[8].occupied) << "beyond the level's six orders";
    EXPECT_FALSE(board()->views[8].ready);
}

TEST_F(TruckOrderManagerTest, AnOrderIsReadyOnlyWhenEveryLineIsInStock) {
    load({missionJson("a", 0, {{"crop-01", 5}, {"rawproduct-01", 5}})});
    struct Case {
        int crops;
        int eggs;
        bool ready;
    };
    // Exactly the quantity asked for is enough, a surplus does no harm, and a single unit missing
    // from either line blocks the order.
    const Case cases[] = {{5, 5, true}, {9, 6, true}, {5, 4, false}, {4, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        // Clears the storage, since the amounts below are added to what is there and would build
        // up from case to case.
        storage.init();
        storage.addItemQtyByID("crop-01", c.crops);
        storage.addItemQtyByID("rawproduct-01", c.eggs);
        EXPECT_EQ(orders.checkReadyOrder(0), c.ready) << c.crops << "/" << c.eggs;
    }
    EXPECT_FALSE(orders.checkReadyOrder(1)) << "an empty slot";
}

TEST_F(TruckOrderManagerTest, FillingDeliversFromStorageAndTheRewardWaitsAtTheTruck) {
    load({missionJson("order-1", 2, {{"crop-01", 3}, {"rawproduct-01", 2}})});
    storage.addItemQtyByID("crop-01", 5);
    storage.addItemQtyByID("rawproduct-01", 2);
    // Marks the truck tutorial as the one running; the message to it is sent only then.
    tutorials.running = TruckOrderManager::kTutorialKey;
    AchievementEntry* deliveries =
        AchievementManager::getInstance()->getAchievementData()->getAchievementEntry(
            AchievementManager::TRUNK_DELIVERY);
    // The delivery is checked as a difference, so the test does not depend on the count the
    // fixture starts with.
    const int deliveriesBefore = deliveries->count;

    ASSERT_TRUE(orders.tryFinishOrder(2));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-01"), 0);
    EXPECT_EQ(truck()->runs, 1);
    // The order leaves its slot at once, though its reward is not paid until it is collected.
    EXPECT_EQ(slot(2), nullptr);
    ASSERT_NE(waiting(), nullptr);
    EXPECT_EQ(waiting()->mission_id, "order-1");
    EXPECT_NE(generalBatch().find(R"("type":"submit-mission","parameters":{"timestamp":)"),
              std::string::npos);
    EXPECT_NE(generalBatch().find(R"("mission_id":"order-1","user_id":"me")"), std::string::npos);
    EXPECT_EQ(tutorials.messages,
              (std::vector<std::pair<std::string, std::string>>{{"truck_order_tutorial", "sent"}}));
    EXPECT_EQ(deliveries->count, deliveriesBefore + 1);
}

TEST_F(TruckOrderManagerTest, NoTutorialMessageWhileTheTutorialDoesNotRun) {
    load({missionJson("order-1", 0, {{"crop-01", 1}})});
    storage.addItemQtyByID("crop-01", 1);
    // The missing tutorial affects only the message; the order itself is filled as usual.
    ASSERT_TRUE(orders.tryFinishOrder(0));
    EXPECT_TRUE(tutorials.messages.empty());
}

TEST_F(TruckOrderManagerTest, AShortOrderOpensTheMenuWithTheShortfallAndBuyingRetriesIt) {
    // The three lines cover the three situations: partly in stock, not in stock at all, and fully
    // covered.
    load({missionJson("order-1", 4, {{"crop-01", 5}, {"rawproduct-01", 3}, {"crop-02", 2}})});
    storage.addItemQtyByID("crop-01", 2);
    storage.addItemQtyByID("crop-02", 2);

    EXPECT_FALSE(orders.tryFinishOrder(4));
    NotEnoughResMenu* menu = openShortfallMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getMissingItemList().size(), 2u) << "only the lines short of stock";
    EXPECT_EQ(menu->getMissingItemList()[0].itemId, "crop-01");
    // The menu lists what is missing, not what was ordered: 5 asked less 2 in stock gives 3. The
    // next line has no stock, so its full 3 are missing.
    EXPECT_EQ(menu->getMissingItemList()[0].quantity, 3);
    EXPECT_EQ(menu->getMissingItemList()[1].itemId, "rawproduct-01");
    EXPECT_EQ(menu->getMissingItemList()[1].quantity, 3);
    EXPECT_EQ(menu->getActionTarget(), truck());
    EXPECT_EQ(menu->getProductID(), "");
    EXPECT_EQ(menu->getSourceFileName(), "UI/" + _padPhone + "/not_enough_resource.csb");
    EXPECT_EQ(menu->getLocalZOrder(), _onClickMenuZOrder + 10);
    // Filling is all or nothing. Lines that could be served must not be taken while another one is
    // short.
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2) << "nothing taken";
    EXPECT_EQ(actionCount("submit-mission"), 0);

    // A second refusal while the menu shows opens no second one.
    EXPECT_FALSE(orders.tryFinishOrder(4));
    // The single child of the running scene is the menu already open.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getChildren().size(), 1u);

    // The menu buys the items and hands the job back to its owner.
    auto* owner = dynamic_cast<TruckOrderMenuCallbackNode*>(menu->getOwner());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->getSlotPosition(), 4);
    // Plays the part of the purchase by adding exactly the shortfall, 3 of each.
    storage.addItemQtyByID("crop-01", 3);
    storage.addItemQtyByID("rawproduct-01", 3);
    // The retry runs through the same filling as a direct call, so the order ends up waiting for
    // collection.
    EXPECT_TRUE(owner->addNewJob("", truck(), true));
    EXPECT_EQ(slot(4), nullptr);
    ASSERT_NE(waiting(), nullptr);
    EXPECT_EQ(waiting()->mission_id, "order-1");
}

// The tutorial's arrival run leaves no reward waiting, so only the truck
// itself can say that it is on the road.
TEST_F(TruckOrderManagerTest, WhileTheTruckIsOnTheRoadAnOrderKeepsItsGoods) {
    load({missionJson("order-1", 0, {{"crop-01", 1}})});
    storage.addItemQtyByID("crop-01", 1);
    truck()->setIsTruckMoving(true);

    EXPECT_FALSE(orders.tryFinishOrder(0));
    EXPECT_EQ(truck()->runs, 0);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 1);
    EXPECT_NE(slot(0), nullptr);
    // The server must not be told of a delivery that did not take place.
    EXPECT_EQ(actionCount("submit-mission"), 0);

    // The refusal leaves nothing behind, so the same order goes through once the truck stands
    // still.
    truck()->setIsTruckMoving(false);
    EXPECT_TRUE(orders.tryFinishOrder(0));
}

TEST_F(TruckOrderManagerTest, AWaitingRewardIsNeverOverwrittenByASecondDelivery) {
    load({missionJson("first", 0, {{"crop-01", 1}}), missionJson("second", 1, {{"crop-01", 1}})});
    // Enough for both orders, so the second refusal can only be due to the waiting reward and not
    // to missing stock.
    storage.addItemQtyByID("crop-01", 2);
    ASSERT_TRUE(orders.tryFinishOrder(0));

    EXPECT_FALSE(orders.tryFinishOrder(1));
    // There is one waiting place. Filling a second order now would replace the first and lose its
    // reward.
    EXPECT_EQ(waiting()->mission_id, "first");
    ASSERT_NE(slot(1), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 1);
    EXPECT_EQ(truck()->runs, 1);

    // Collecting frees the waiting place, and the order refused before can be delivered.
    ASSERT_TRUE(orders.tryCollectOrder());
    EXPECT_TRUE(orders.tryFinishOrder(1));
}

// The board keeps working when the farm's truck, board and menus are not
// reachable: nothing opens and nothing moves, but no order is lost.
TEST_F(TruckOrderManagerTest, WithTheFarmUnwiredOrdersAreStillFilledAndCollected) {
    // These two objects leave the farm and menu hooks unfilled while they live, so the board has
    // to cope with nobody answering its calls.
    farmtest::UnfilledHooks<TruckOrderFarmView> farm(truckOrderFarmView());
    farmtest::UnfilledHooks<NotEnoughResMenus> menus(notEnoughResMenus());
    load({missionJson("order-1", 0, {{"crop-01", 2}})});
    storage.addItemQtyByID("crop-01", 1);

    EXPECT_FALSE(orders.tryFinishOrder(0));
    // The order is refused for lack of stock as usual, only without a menu to show it.
    EXPECT_EQ(openShortfallMenu(), nullptr);
    storage.addItemQtyByID("crop-01", 1);
    EXPECT_TRUE(orders.tryFinishOrder(0));
    EXPECT_EQ(truck()->runs, 0) << "the unwired farm sends no truck";
    // The tick also refreshes the board display, which must be harmless with no display connected.
    tick();
    EXPECT_TRUE(orders.tryCollectOrder());
    EXPECT_EQ(waiting(), nullptr);
}

TEST_F(TruckOrderManagerTest, CollectingPaysTheWaitingReward) {
    EXPECT_FALSE(orders.tryCollectOrder()) << "nothing waits";
    // The special position puts the order straight into the waiting place, with no delivery needed
    // first.
    load({missionJson("done", TruckMission::WAIT_TO_COLLECT_POSITION, {{"crop-01", 1}})});
    storage.addCoin(100);
    users.setExp(UserDataManager::PLAYER, 995);

    ASSERT_TRUE(orders.tryCollectOrder());
    EXPECT_EQ(storage.getCoin(), 140);
    // The fixture's level 6 needs 1000: the reward's 12 reach level 7.
    EXPECT_EQ(users.getUserLevel(UserDataManager::PLAYER), 7);
    // 995 + 12 = 1007, and the 1000 used up by the level are taken off, which leaves 7 towards the
    // next.
    EXPECT_EQ(users.getUserExp(UserDataManager::PLAYER), 7);
    EXPECT_EQ(actionCount("level-up"), 1);
    EXPECT_EQ(waiting(), nullptr);
    EXPECT_NE(generalBatch().find(R"("mission_id":"done","user_id":"me","coin":40,"exp":12})"),
              std::string::npos)
        << generalBatch();
    // The waiting place is emptied by the payment, so the same reward cannot be paid twice.
    EXPECT_FALSE(orders.tryCollectOrder());
}

TEST_F(TruckOrderManagerTest, ATrashedOrderWaitsItsLevelsTimeThenIsReplaced) {
    startGenerator();
    load({missionJson("old", 0, {{"crop-01", 1}})});
    // The goods are in stock, so the refusal to fill the order further down is due to its being
    // trashed.
    storage.addItemQtyByID("crop-01", 1);

    ASSERT_TRUE(orders.trashOrder(0));
    // The fixture's level 6 waits 6 x 300 s.
    EXPECT_EQ(slot(0)->trash_end_timestamp, kNowMs + 1800 * 1000);
    EXPECT_NE(generalBatch().find(R"("mission_id":"old","trash_end_timestamp":")" +
                                  TimeUtil::converTimeToServerTimestamp(kNowMs, 8) + "\""),
              std::string::npos)
        << generalBatch();
    // A second trashing must not start the wait afresh.
    EXPECT_FALSE(orders.trashOrder(0)) << "already trashed";
    EXPECT_FALSE(orders.tryFinishOrder(0)) << "a trashed order cannot be filled";

    // One second before the end of the wait the old order must still hold its slot.
    advanceSeconds(1799);
    tick();
    ASSERT_NE(slot(0), nullptr);
    EXPECT_EQ(slot(0)->mission_id, "old");

    // The wait ends at exactly 1800 seconds, not one tick beyond.
    advanceSeconds(1);
    tick();
    // Removal and replacement take two ticks: this one only deletes the order, and the slot stays
    // empty until the next.
    EXPECT_EQ(slot(0), nullptr);
    EXPECT_NE(generalBatch().find(R"("type":"delete-mission","parameters":{"timestamp":)" +
                                  std::to_string(kNowMs + 1800 * 1000) + R"(,"mission_id":"old"})"),
              std::string::npos)
        << generalBatch();

    tick();
    ASSERT_NE(slot(0), nullptr);
    EXPECT_NE(slot(0)->mission_id, "old");
}

TEST_F(TruckOrderManagerTest, InstantTrashReplacesOnlyATrashedOrderAtOnce) {
    load({missionJson("old", 3, {{"crop-01", 1}})});
    ASSERT_TRUE(orders.trashOrder(3));
    // The order is trashed, so this refusal comes from the missing generator: without it there
    // would be nothing to put in the old order's place.
    EXPECT_FALSE(orders.instantTrashOrder(3)) << "no generator";

    startGenerator();
    // Starting the generator emptied the board, so the order is loaded again, this time not
    // trashed.
    load({missionJson("old", 3, {{"crop-01", 1}})});
    EXPECT_FALSE(orders.instantTrashOrder(3)) << "not trashed";
    EXPECT_FALSE(orders.instantTrashOrder(5)) << "empty";
    ASSERT_TRUE(orders.trashOrder(3));
    // Below level 4 no new order can be made, so the old one must not be given up.
    users.setUserLevel(UserDataManager::PLAYER, 3);
    EXPECT_FALSE(orders.instantTrashOrder(3)) << "below level 4";
    users.setUserLevel(UserDataManager::PLAYER, 6);
    ServerActionManager::getInstance()->setData(3);

    ASSERT_TRUE(orders.instantTrashOrder(3));
    ASSERT_NE(slot(3), nullptr);
    EXPECT_NE(slot(3)->mission_id, "old");
    // The replacement starts without a wait of its own and does not inherit the end time of the
    // order it replaced.
    EXPECT_EQ(slot(3)->trash_end_timestamp, 0);
    EXPECT_NE(generalBatch().find(R"("type":"instant-trash-mission")"), std::string::npos);
    EXPECT_NE(generalBatch().find(R"("mission_id":"old"})"), std::string::npos);
    EXPECT_EQ(actionCount("create-mission"), 1);
}

TEST_F(TruckOrderManagerTest, SavedOrdersGoToTheirSlotsAndTheWaitingPlace) {
    farmtest::LogCapture log;
    // The five entries are a free slot, a slot already taken, the waiting place at -1, a position
    // beyond the board and a value that is not an object. One bad entry must not keep the others
    // from loading.
    load({missionJson("a", 0, {{"crop-01", 1}}), missionJson("b", 0, {{"crop-02", 1}}),
          missionJson("c", -1, {{"crop-01", 2}}), missionJson("d", 12, {{"crop-01", 1}}),
          "\"not an order\""});
    ASSERT_NE(slot(0), nullptr);
    EXPECT_EQ(slot(0)->mission_id, "a") << "a mission for a taken slot is dropped";
    ASSERT_NE(waiting(), nullptr);
    EXPECT_EQ(waiting()->mission_id, "c");
    EXPECT_EQ(slot(0)->reward_coin, 40);
    EXPECT_EQ(slot(0)->items[0]->reward_coin, 2);
    EXPECT_TRUE(log.contains("mission b is for slot 0, which is taken; skipped"));
    EXPECT_TRUE(log.contains("mission d is for slot 12, neither a board slot"));

    // A new start-up bundle empties the board but keeps the waiting reward.
    startGenerator();
    EXPECT_EQ(slot(0), nullptr);
    // The waiting reward has been earned but not yet paid, so clearing it along with the slots
    // would cost the player the coins and XP.
    ASSERT_NE(waiting(), nullptr);
    EXPECT_EQ(waiting()->mission_id, "c");
}

TEST_F(TruckOrderManagerTest, ASlotOutsideTheBoardYieldsNoMission) {
    startGenerator();
    // Slots run from 0 to 8, so 9 and -1 are the nearest positions outside on either side, and 8
    // is the last one that must work.
    EXPECT_EQ(orders.createTruckMission(9, 6), nullptr);
    EXPECT_EQ(orders.createTruckMission(-1, 6), nullptr);
    EXPECT_NE(orders.createTruckMission(8, 6), nullptr);

    // The fixture's level 8 allows 12 orders: only the nine slots are tried.
    users.setUserLevel(UserDataManager::PLAYER, 8);
    farmtest::LogCapture log;
    tick();
    EXPECT_TRUE(log.contains("no order for slot 9 outside the board"));
    EXPECT_TRUE(log.contains("no order for slot 11 outside the board"));
    int filled = 0;
    for (int i = 0; i < TruckOrderData::SLOT_COUNT; ++i) filled += slot(i) ? 1 : 0;
    // Compared with the number of reports rather than with nine, because a random draw may yield
    // no order and leave a slot empty. Positions outside the board must not be reported either.
    EXPECT_EQ(filled, actionCount("create-mission"));
}

TEST_F(TruckOrderManagerTest, WithoutAnUnlockedOrderTypeTheSlotsStayEmptyAndAreTriedAgain) {
    auto parameters = StaticDataManager::getInstance()->getGameParameters();
    for (const char* type : {"ONE", "TWO", "THREE", "FOUR", "FIVE"}) {
        // Far above the player's level 6, so no order type is open. The change is made in a copy
        // and reaches the board only through init.
        parameters[std::string(type) + "_TYPE_UNLOCK_LEVEL"].value = 50;
    }
    orders.init(parameters, StaticDataManager::getInstance()->getItemStaticDatas());
    farmtest::LogCapture log;
    tick();
    const size_t firstTick = log.count("no order type unlocked at level 6");
    EXPECT_EQ(firstTick, 6u) << "one per allowed slot";
    tick();
    // The second tick logs the same number again: a failed draw is not remembered, and each empty
    // slot is tried at every tick.
    EXPECT_EQ(log.count("no order type unlocked at level 6"), 2 * firstTick);
    EXPECT_EQ(slot(0), nullptr);
    EXPECT_EQ(actionCount("create-mission"), 0);
}

TEST_F(TruckOrderManagerTest, AGeneratorMissingAParameterMakesNoOrders) {
    auto parameters = StaticDataManager::getInstance()->getGameParameters();
    parameters.erase("PRODUCT_XP_SD");
    // Starts before init, because the missing parameter is reported there and not at the first
    // draw.
    farmtest::LogCapture log;
    orders.init(parameters, StaticDataManager::getInstance()->getItemStaticDatas());
    EXPECT_TRUE(log.contains("missing game parameters: PRODUCT_XP_SD"));
    tick();
    // The board goes without orders instead of drawing from incomplete parameters.
    EXPECT_EQ(slot(0), nullptr);
}

TEST_F(TruckOrderManagerTest, TheOfflineDemoModeSendsNoMissionActions) {
    // Set before any order exists, since creating one would already queue an action.
    _debug = true;
    startGenerator();
    tick();
    ASSERT_NE(slot(0), nullptr);
    const std::string id = slot(0)->mission_id;
    for (const auto& line : slot(0)->items) storage.addItemQtyByID(line->item_id, line->quantity);
    // Slot 1 goes through trashing and instant replacement while slot 0 is filled and collected,
    // so together they cover the player's actions on an order.
    ASSERT_TRUE(orders.trashOrder(1));
    ASSERT_TRUE(orders.instantTrashOrder(1));
    ASSERT_TRUE(orders.tryFinishOrder(0));
    ASSERT_TRUE(orders.tryCollectOrder());
    // The whole batch must be empty, not merely free of one type of action, while each step above
    // still took effect locally.
    EXPECT_EQ(generalBatch(), "");
}

}  // namespace
