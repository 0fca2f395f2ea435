/*
 * Drives the request manager through the life of a visitor's request, then checks the generator
 * that writes such requests. A request gets into one of three slots from saved data or from a tick
 * that finds the slot free and the player's level high enough, and its visitor then appears under
 * the map root. Serving it or sending the visitor away empties the slot, makes the visitor walk
 * out and starts a rest whose end is saved under the visitor's id. The fixture's storage, users
 * and clock are shared with the manager, so a test sets them before the call and reads them after
 * it.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/orders/not_enough_res_menus.h"
#include "game/data/orders/request_generator.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/request_visitors.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/farm/npc_request_menu_callback_node.h"
#include "game/world/world_object_manager.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/support/unfilled_seam.h"
#include "tests/support/log_capture.h"

namespace {

using farmtest::FreshRequests;

// A visitor that records which state actions it was asked to play.
class RecordingVisitor : public RequestNPC {
public:
    RecordingVisitor() = default;
    void onWalkInAction() override { actions.push_back("walkIn"); }
    void onIdleAction() override { actions.push_back("idle"); }
    void onWalkOutAction() override { actions.push_back("walkOut"); }
    std::vector<std::string> actions;
};

// Level 6 opens the last of the three slots, so tests start with no slot locked and lower the
// level where a lock matters. The manager is new for every test, because gtest builds the fixture
// anew each time.
class RequestManagerTest : public farmtest::OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        users.setUserLevel(UserDataManager::PLAYER, 6);
    }

    // Gives the manager the parameters and items it generates from. A test that just loads, serves
    // or dismisses requests can leave this out; one that ticks, or that needs the callback node of
    // the shortfall menu, must have init called first.
    void startGenerator(RequestManager& manager) {
        const StaticDataManager* statics = StaticDataManager::getInstance();
        manager.init(statics->getGameParameters(), statics->getItemStaticDatas());
    }
    // Just over the 2-s tick.
    void tick(RequestManager& manager) { manager.update(2.1f); }
    // Hands the text to setData as a saved state. The assertion returns from this helper alone, so
    // after a parse error the test goes on with its requests unloaded.
    void load(const std::string& json) {
        rapidjson::Document document;
        document.Parse(json.c_str());
        ASSERT_FALSE(document.HasParseError()) << json;
        requests.setData(document);
    }
    // Quantity and price are written as quoted text, a quantity of 3 as "3". The arguments go in
    // unescaped, so they must hold no quotes or backslashes.
    static std::string request(const std::string& id, const std::string& character,
                               const std::string& item, int quantity, int price) {
        return R"({"request_id":")" + id + R"(","quantity":")" + std::to_string(quantity) +
               R"(","price":")" + std::to_string(price) + R"(","item_id":")" + item +
               R"(","character_model_id":")" + character + R"(","world_id":"me-farm"})";
    }
    // The name has to be the slot's character id: the manager looks for a child of that name under
    // the map root and makes a visitor of its own when it finds none. Place the visitor before the
    // tick or the serving that plays its action.
    RecordingVisitor* placeVisitor(const char* name) {
        auto* visitor = eng::createAutoreleased<RecordingVisitor>();
        mapRoot()->addChild(visitor, 0, name);
        return visitor;
    }
    // The fallback tells a setting that was not written from one that was written empty.
    static std::string stored(const char* key) {
        return eng::UserDefault::getInstance()->getStringForKey(key, "none");
    }

    FreshRequests requests;
};

TEST_F(RequestManagerTest, EachSlotAsksOnceThePlayerHasReachedItsLevel) {
    struct Case {
        int level;
        std::vector<bool> asking;
    };
    // Slot 0 opens at level 4, slot 1 at 5 and slot 2 at 6, so the rows cover the level just below
    // the first opening and then each opening in turn.
    const Case cases[] = {{3, {false, false, false}},
                          {4, {true, false, false}},
                          {5, {true, true, false}},
                          {6, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // One manager per level, since requests made at one level would still fill the slots at
        // the next.
        FreshRequests manager;
        users.setUserLevel(UserDataManager::PLAYER, c.level);
        startGenerator(manager);
        // Several ticks, to show that a slot which already asks gets no second request: the number
        // of create actions below still equals the number of asking slots.
        for (int i = 0; i < 3; ++i) tick(manager);
        int asking = 0;
        for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
            const RequestData* request = manager.getRequestData(slot);
            EXPECT_EQ(request != nullptr, c.asking[slot]) << slot;
            if (!request) continue;
            ++asking;
            EXPECT_EQ(request->character_model_id, RequestManager::characterModelIdOf(slot));
            EXPECT_EQ(request->world_id, "me-farm");
            // A search backwards from position 0 can match at the start alone, so this tests for a
            // prefix.
            EXPECT_EQ(request->request_id.rfind("me_", 0), 0u) << request->request_id;
        }
        EXPECT_EQ(actionCount("create-request"), asking);
        // Actions must not carry over into the next level's count: level 5 expects 2 of its own,
        // not 3 with the one from level 4.
        ServerActionManager::getInstance()->setData(3);
    }
}

TEST_F(RequestManagerTest, ANewRequestBringsItsVisitorOntoTheFarm) {
    // The first tick after the start shows the loaded requests; nothing is
    // loaded and nothing unlocked yet.
    users.setUserLevel(UserDataManager::PLAYER, 3);
    startGenerator(requests);
    tick(requests);
    users.setUserLevel(UserDataManager::PLAYER, 5);
    // Placed before the tick that makes the requests, and not entered in the world object list.
    // The manager must take this node as it is and leave the list alone.
    RecordingVisitor* penny = placeVisitor("npc_b");
    tick(requests);

    // Dorothy was not on the map: she is made, named and listed.
    auto* dorothy = dynamic_cast<Dorothy*>(mapRoot()->getChildByName("npc_a"));
    ASSERT_NE(dorothy, nullptr);
    EXPECT_TRUE(WorldObjectManager::getInstance()->getWorldObjectList().contains(dorothy));
    EXPECT_TRUE(dorothy->getIsBelongToPlayer());
    EXPECT_TRUE(dorothy->getIsToBuyItem());
    EXPECT_EQ(dorothy->getRequestItemImage(), requests.getRequestData(0)->item_id);
    // A visitor with a new request starts by walking in; one whose request was loaded starts idle,
    // as the next test shows.
    EXPECT_EQ(dorothy->getAI()->getCurrentState(), &RequestNPCState::walkIn);

    // Penny was there already and is reused.
    EXPECT_EQ(requests.getNPCWithAddedToWorld(1), penny);
    EXPECT_FALSE(WorldObjectManager::getInstance()->getWorldObjectList().contains(penny));
    EXPECT_EQ(penny->actions, std::vector<std::string>{"walkIn"});
    EXPECT_EQ(penny->getRequestItemImage(), requests.getRequestData(1)->item_id);
    EXPECT_EQ(mapRoot()->getChildByName("npc_c"), nullptr) << "Randy's slot is locked";

    // Any slot outside the three means Dorothy.
    EXPECT_EQ(requests.getNPCWithAddedToWorld(7), dorothy);
    EXPECT_EQ(requests.getNPCWithAddedToWorld(RequestManager::DOROTHY), dorothy);
}

TEST_F(RequestManagerTest, TheLoadedRequestsAreShownAtHomeAtTheFirstTick) {
    users.setUserLevel(UserDataManager::PLAYER, 5);
    // The request for npc_c belongs to slot 2, which level 5 leaves locked, so it must not bring a
    // visitor onto the map.
    load("{" + std::string("\"a\":") + request("r1", "npc_a", "crop-01", 2, 3) +
         ",\"c\":" + request("r3", "npc_c", "crop-02", 1, 4) + "}");
    RecordingVisitor* dorothy = placeVisitor("npc_a");
    startGenerator(requests);
    tick(requests);

    EXPECT_EQ(dorothy->actions, std::vector<std::string>{"idle"});
    // placeVisitor sets no position, so this place can come from the manager alone.
    EXPECT_EQ(dorothy->getPosition(), eng::Vec2(5340, 3550));
    EXPECT_TRUE(dorothy->getIsToBuyItem());
    EXPECT_EQ(dorothy->getRequestItemImage(), "crop-01");
    EXPECT_EQ(mapRoot()->getChildByName("npc_c"), nullptr) << "level 5 does not reach Randy";

    // Showing the loaded requests belongs to the first tick; showing them again would put another
    // idle into the list.
    tick(requests);
    EXPECT_EQ(dorothy->actions, std::vector<std::string>{"idle"}) << "shown once";
}

TEST_F(RequestManagerTest, SavedRequestsGoToTheirVisitorsSlot) {
    // The keys carry no meaning; the slot follows from character_model_id. The three members are a
    // known character, an unknown one and an array where an object is expected. The array is
    // skipped, which leaves slot 2 empty.
    load("{" + std::string("\"x\":") + request("b1", "npc_b", "crop-01", 1, 1) +
         ",\"y\":" + request("z1", "npc_z", "crop-01", 1, 1) + ",\"w\":[]}");
    ASSERT_NE(requests.getRequestData(1), nullptr);
    EXPECT_EQ(requests.getRequestData(1)->request_id, "b1");
    ASSERT_NE(requests.getRequestData(0), nullptr) << "an unknown visitor lands in slot 0";
    EXPECT_EQ(requests.getRequestData(0)->request_id, "z1");
    EXPECT_EQ(requests.getRequestData(2), nullptr);

    // A load into a slot that is already filled: the new request wins with its own id, quantity
    // and price.
    load("{\"again\":" + request("b2", "npc_b", "crop-02", 4, 9) + "}");
    EXPECT_EQ(requests.getRequestData(1)->request_id, "b2") << "replaces what was there";
    EXPECT_EQ(requests.getRequestData(1)->quantity, 4);
    EXPECT_EQ(requests.getRequestData(1)->price, 9);
}

TEST_F(RequestManagerTest, ServingSellsFromStoragePaysAndRestsTheSlot) {
    // The price of 24 is for the whole request of 3. From 5 in stock and 10 coins, serving must
    // leave 5 - 3 = 2 items and 10 + 24 = 34 coins.
    load("{\"a\":" + request("r1", "npc_a", "crop-01", 3, 24) + "}");
    RecordingVisitor* dorothy = placeVisitor("npc_a");
    storage.addItemQtyByID("crop-01", 5);
    storage.addCoin(10);
    // Achievements live in a singleton, so the count need not start at zero; the test remembers it
    // and looks for a rise of one.
    AchievementEntry* served =
        AchievementManager::getInstance()->getAchievementData()->getAchievementEntry(
            AchievementManager::COMPLETE_REQUEST);
    const int servedBefore = served->count;

    ASSERT_TRUE(requests.tryFinishRequest(0));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
    EXPECT_EQ(storage.getCoin(), 34);
    EXPECT_EQ(users.getUserExp(UserDataManager::PLAYER), 5);
    EXPECT_EQ(requests.getRequestData(0), nullptr);
    EXPECT_EQ(dorothy->actions, std::vector<std::string>{"walkOut"});
    EXPECT_EQ(requests.getRestTime(0), 600.0f);
    // The rest is counted in seconds, but its end is saved as a clock time in milliseconds: 600 s
    // put it 600,000 ms after the test's current time.
    EXPECT_EQ(stored("npc_a"), std::to_string(kNowMs + 600 * 1000));
    // Type, timestamp and id are matched as one run of text, so an id from another action in the
    // batch cannot satisfy the check.
    EXPECT_NE(generalBatch().find(R"("type":"complete-request","parameters":{"timestamp":)" +
                                  std::to_string(kNowMs) + R"(,"request_id":"r1"})"),
              std::string::npos)
        << generalBatch();
    EXPECT_EQ(served->count, servedBefore + 1);
    EXPECT_FALSE(requests.tryFinishRequest(0)) << "nothing left to serve";
}

TEST_F(RequestManagerTest, AVisitorWhoseFarmHasLeftTheSceneIsPassedBy) {
    load("{\"a\":" + request("r1", "npc_a", "crop-01", 3, 24) + "}");
    // The map is put into the scene so that it can leave it again; that removal is what takes the
    // visitor's state away.
    eng::Director::getInstance()->getRunningScene()->addChild(mapRoot());
    RequestNPC* dorothy = requests.getNPCWithAddedToWorld(RequestManager::DOROTHY);
    ASSERT_NE(dorothy, nullptr);
    ASSERT_NE(dorothy->getAI(), nullptr);
    // The farm leaves the scene, as when the game scene is replaced; the
    // visitors stay its children, without their state.
    mapRoot()->removeFromParent();
    EXPECT_EQ(dorothy->getAI(), nullptr);

    // The visitor is still a child of the map but has no AI to send walking. The slot must be
    // emptied all the same, without going through the null state.
    requests.deleteRequest(0);
    EXPECT_EQ(requests.getRequestData(0), nullptr);
}

TEST_F(RequestManagerTest, TheRestSurvivesARestart) {
    load("{\"a\":" + request("r1", "npc_a", "crop-01", 1, 2) + "}");
    storage.addItemQtyByID("crop-01", 1);
    ASSERT_TRUE(requests.tryFinishRequest(0));

    advanceSeconds(200);
    // A second manager stands for the restarted game. It learns of the rest from the saved end
    // time: 600 s less the 200 s that have passed.
    FreshRequests restarted;
    EXPECT_EQ(restarted.getRestTime(0), 400.0f);
    EXPECT_LE(restarted.getRestTime(1), 0.0f) << "never served";
    startGenerator(restarted);
    tick(restarted);
    EXPECT_EQ(restarted.getRequestData(0), nullptr) << "still resting";
    EXPECT_NE(restarted.getRequestData(1), nullptr);
    // A running rest is counted down by the time passed to update, not by the clock. After the
    // tick 400 - 2.1 = 397.9 s are left, so 398 s end the rest, and the slot is filled in that
    // same update.
    restarted.update(398.0f);
    EXPECT_NE(restarted.getRequestData(0), nullptr) << "the rest is over";
}

TEST_F(RequestManagerTest, EachSlotKeepsItsRestEndUnderItsOwnSetting) {
    const char* const keys[] = {"npc_a", "npc_b", "npc_c"};
    for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
        // Different lengths, 100, 200 and 300 s, would give away slots that share a setting.
        requests.saveResetTime(slot, 100 * (slot + 1));
        EXPECT_EQ(stored(keys[slot]), std::to_string(kNowMs + 100000LL * (slot + 1)));
    }
    advanceSeconds(30);
    for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
        // Reading gives the seconds left, not the length saved: after 30 s these are 70, 170 and
        // 270.
        EXPECT_EQ(requests.getResetTime(slot), 100 * (slot + 1) - 30) << keys[slot];
    }
    // Nothing stored, or a value that is no time, means no rest.
    eng::UserDefault::getInstance()->setStringForKey("npc_b", "-99999999999999999999999");
    EXPECT_LT(requests.getResetTime(1), 0);
}

TEST_F(RequestManagerTest, AShortStockOpensTheMenuWithTheShortfallAndBuyingRetries) {
    load("{\"a\":" + request("r1", "npc_b", "crop-01", 3, 6) + "}");
    RecordingVisitor* penny = placeVisitor("npc_b");
    storage.addItemQtyByID("crop-01", 2);
    // Needed although nothing ticks here: init makes the callback node that the menu later has as
    // its owner.
    startGenerator(requests);

    EXPECT_FALSE(requests.tryFinishRequest(1));
    NotEnoughResMenu* menu = openShortfallMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getMissingItemList().size(), 1u);
    EXPECT_EQ(menu->getMissingItemList()[0].itemId, "crop-01");
    EXPECT_EQ(menu->getMissingItemList()[0].quantity, 1) << "the shortfall, not the whole request";
    EXPECT_EQ(menu->getActionTarget(), penny);
    EXPECT_EQ(menu->getLocalZOrder(), _onClickMenuZOrder + 10);
    // A failed attempt takes nothing: both items stay in stock and no action is queued.
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
    EXPECT_EQ(actionCount("complete-request"), 0);

    auto* owner = dynamic_cast<NPCRequestMenuCallbackNode*>(menu->getOwner());
    ASSERT_NE(owner, nullptr) << "init makes the callback node";
    EXPECT_EQ(owner->getRequestIndex(), 1);
    // Stands for buying the missing item; the stock now equals the 3 asked for.
    storage.addItemQtyByID("crop-01", 1);
    // The callback node serves the slot it was given, 1, so the request is finished without
    // another call to tryFinishRequest from here.
    EXPECT_TRUE(owner->addNewJob("", penny, true));
    EXPECT_EQ(requests.getRequestData(1), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
}

TEST_F(RequestManagerTest, SendingAVisitorAwayRestsTheSlotWithoutSelling) {
    load("{\"a\":" + request("r1", "npc_c", "crop-01", 2, 4) + "}");
    RecordingVisitor* randy = placeVisitor("npc_c");
    // Enough to serve the request, so an unchanged stock shows that nothing was sold.
    storage.addItemQtyByID("crop-01", 2);

    requests.deleteRequest(2);
    EXPECT_EQ(requests.getRequestData(2), nullptr);
    EXPECT_EQ(randy->actions, std::vector<std::string>{"walkOut"});
    EXPECT_EQ(requests.getRestTime(2), 600.0f);
    EXPECT_EQ(stored("npc_c"), std::to_string(kNowMs + 600 * 1000));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
    EXPECT_NE(generalBatch().find(R"("type":"delete-request")"), std::string::npos);
    EXPECT_NE(generalBatch().find(R"("request_id":"r1"})"), std::string::npos);
}

TEST_F(RequestManagerTest, WithNothingUnlockedNoRequestIsMadeAndTheSlotIsTriedAgain) {
    // An empty item map, in place of startGenerator, leaves nothing to ask for at any level.
    requests.init(StaticDataManager::getInstance()->getGameParameters(),
                  StaticDataManager::ItemMap());
    farmtest::LogCapture log;
    tick(requests);
    // One message for each of the three slots. A failed try starts no rest, so the second tick
    // tries all three again and the total becomes 6.
    EXPECT_EQ(log.count("no item unlocked at level 6"), 3u);
    tick(requests);
    EXPECT_EQ(log.count("no item unlocked at level 6"), 6u);
    for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
        EXPECT_EQ(requests.getRequestData(slot), nullptr);
    }
    EXPECT_EQ(actionCount("create-request"), 0);
}

TEST_F(RequestManagerTest, WithoutAFarmMapTheRequestIsMadeWithoutItsVisitor) {
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    users.setUserLevel(UserDataManager::PLAYER, 4);
    startGenerator(requests);
    farmtest::LogCapture log;
    tick(requests);
    // With no map there is nowhere to put a visitor: the lookup logs that, returns null and leaves
    // the request standing.
    EXPECT_NE(requests.getRequestData(0), nullptr);
    EXPECT_EQ(requests.getNPCWithAddedToWorld(0), nullptr);
    EXPECT_TRUE(log.contains("no farm map for visitor npc_a"));
}

TEST_F(RequestManagerTest, WithTheVisitorsAndMenusUnwiredARequestIsStillMadeAndServed) {
    // Both guards live to the end of the test, so visitors and menus stay unwired during serving
    // as well.
    farmtest::UnfilledHooks<RequestVisitors> visitors(requestVisitors());
    farmtest::UnfilledHooks<NotEnoughResMenus> menus(notEnoughResMenus());
    users.setUserLevel(UserDataManager::PLAYER, 4);
    startGenerator(requests);
    tick(requests);
    ASSERT_NE(requests.getRequestData(0), nullptr);
    EXPECT_EQ(requests.getNPCWithAddedToWorld(0), nullptr);
    EXPECT_EQ(mapRoot()->getChildByName("npc_a"), nullptr);

    // Copied, because serving empties the slot and the price is still needed afterwards.
    const RequestData asked = *requests.getRequestData(0);
    // The stock falls short, but with no menu hooked up the attempt just returns false.
    EXPECT_FALSE(requests.tryFinishRequest(0));
    EXPECT_EQ(openShortfallMenu(), nullptr);
    storage.addItemQtyByID(asked.item_id, asked.quantity);
    const int coins = storage.getCoin();
    ASSERT_TRUE(requests.tryFinishRequest(0));
    EXPECT_EQ(storage.getCoin(), coins + asked.price);
    EXPECT_EQ(requests.getRequestData(0), nullptr);
}

TEST_F(RequestManagerTest, TheOfflineDemoModeSendsNoRequestActions) {
    // Set before the first tick, so that making the requests falls under the demo mode too.
    _debug = true;
    startGenerator(requests);
    tick(requests);
    ASSERT_NE(requests.getRequestData(0), nullptr);
    // A reference is enough here, as it is not read after the serving that empties the slot.
    const RequestData& asked = *requests.getRequestData(0);
    storage.addItemQtyByID(asked.item_id, asked.quantity);
    ASSERT_TRUE(requests.tryFinishRequest(0));
    // With this, creating, serving and dismissing have been gone through, and none of them may
    // leave an action in the batch.
    requests.deleteRequest(1);
    EXPECT_EQ(generalBatch(), "");
}

// These tests pass the level straight to the generator, so they need neither a manager nor a
// player level.
class RequestGeneratorTest : public farmtest::OrdersTest {};

TEST_F(RequestGeneratorTest, ThePriceIsTheDiscountedItemPriceTimesTheQuantity) {
    // At level 0 the fixture unlocks one item: supply-01, price 10, discount
    // rate 0.2, always asked for 3 at a time.
    RequestGenerator generator;
    ASSERT_TRUE(generator.init(StaticDataManager::getInstance()->getGameParameters(),
                               StaticDataManager::getInstance()->getItemStaticDatas()));
    std::unique_ptr<RequestData> request = generator.getARandomRequest(0, "npc_b");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->item_id, "supply-01");
    EXPECT_EQ(request->quantity, 3);
    // 10 less 20% is 8, and 3 of them cost 24.
    EXPECT_EQ(request->price, 24);
    EXPECT_EQ(request->character_model_id, "npc_b");
}

TEST_F(RequestGeneratorTest, GroupsAreDrawnByTheirSizeAmongTheUnlockedItems) {
    RequestGenerator generator;
    ASSERT_TRUE(generator.init(StaticDataManager::getInstance()->getGameParameters(),
                               StaticDataManager::getInstance()->getItemStaticDatas()));
    // Level 4: crop-01, crop-02, rawproduct-01 and supply-01; feeds and parts
    // are never asked for.
    std::map<std::string, int> seen;
    // There are two crops, one raw product and one supply. Weighting the groups by size gives each
    // crop 2/4 * 1/2 and each other item 1/4, so about 100 of the 400 draws apiece. The bar of 40
    // below leaves wide room for chance.
    for (int draw = 0; draw < 400; ++draw) {
        std::unique_ptr<RequestData> request = generator.getARandomRequest(4, "npc_a");
        ASSERT_NE(request, nullptr);
        ++seen[request->item_id];
        const ItemStaticData& item =
            *StaticDataManager::getInstance()->getItemStaticDatas().at(request->item_id);
        EXPECT_LE(item.unlock_level, 4);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& entry : seen) EXPECT_GT(entry.second, 40) << entry.first;

    // Level 0 already unlocks an item, so -1 is needed to empty the groups. The draws then answer
    // with -1 and an empty id.
    generator.resetData(-1);
    EXPECT_EQ(generator.randomRequestGroup(), -1);
    EXPECT_EQ(generator.randomItemId(RequestGenerator::CROP), "");
}

TEST_F(RequestGeneratorTest, AMissingParameterStopsTheGenerator) {
    // auto makes a copy here, so the erase leaves the shared parameters as they are for other
    // tests.
    auto parameters = StaticDataManager::getInstance()->getGameParameters();
    parameters.erase("NPC_SUPPLY_MAX");
    farmtest::LogCapture log;
    RequestGenerator generator;
    EXPECT_FALSE(
        generator.init(parameters, StaticDataManager::getInstance()->getItemStaticDatas()));
    EXPECT_TRUE(log.contains("missing game parameters: NPC_SUPPLY_MAX"));
    // After a failed init a request is refused even at a level with items unlocked.
    EXPECT_EQ(generator.getARandomRequest(6, "npc_a"), nullptr);
}

}  // namespace
