#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/resources/user_default.h"
#include "game/app/error_popup.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_states.h"
#include "game/net/device_key.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/log_capture.h"

namespace {

using ::testing::ElementsAre;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// How many placed objects of a bundle the client keeps as records of their
// own (animals live in their ranches, buildings are the client's).
size_t keptObjects(const rapidjson::Value& bundleData) {
    static const std::set<std::string> kKept = {"production_building", "storage", "ranch_building",
                                                "decoration"};
    size_t count = 0;
    for (const auto& element : bundleData["world"]["data"]["world_object"].GetArray()) {
        count += kKept.count(element["sub_class"].GetString());
    }
    return count;
}

class LoginFlowTest : public logintest::LoginTest {
protected:
    // A read of the server from this client's device.
    servertest::Reply serverGet(const std::string& path) {
        servertest::TestClient client(harness().httpPort());
        return client.get(path, DeviceKey::get());
    }
};

TEST_F(LoginFlowTest, AFirstStartRegistersAndTheNextStartReusesTheAccount) {
    ASSERT_TRUE(login());
    EXPECT_THAT(callback.events, ElementsAre("register", "finish"));
    const std::string id = account_user_id;
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("user_id", ""), id);

    // What the client holds is what the server stored.
    const servertest::Reply user = serverGet("/user/1/user-id/" + id);
    ASSERT_TRUE(user.doc);
    const rapidjson::Value& record = user.data()["user"];
    StorageDataManager* storage = StorageDataManager::getInstance();
    EXPECT_EQ(storage->getCoin(), std::atoi(record["coin"].GetString()));
    EXPECT_EQ(storage->getPremiumCoin(), std::atoi(record["premium_coin"].GetString()));
    EXPECT_EQ(UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER),
              std::atoi(record["user_level"].GetString()));
    for (const auto& stock : user.data()["stocks"].GetObject()) {
        EXPECT_EQ(storage->getItemQtyByID(stock.name.GetString()),
                  std::atoi(stock.value.GetString()))
            << stock.name.GetString();
    }
    const servertest::Reply bundle =
        serverGet("/bundle/market/advertisement/world/mastery/static-data/1/" + id + "/0");
    ASSERT_TRUE(bundle.doc);
    EXPECT_EQ(world()->getWorldObjectDatas().size(), keptObjects(bundle.data()));
    EXPECT_EQ(
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::PLAYER)->getMarketId(),
        id + "-market-1");

    callback.events.clear();
    ASSERT_TRUE(login());
    EXPECT_THAT(callback.events, ElementsAre("finish"));
    EXPECT_EQ(account_user_id, id);
}

TEST_F(LoginFlowTest, VisitsLoadTheFriendsAndTheCharactersWorldsAndComeBack) {
    ASSERT_TRUE(login());
    const std::string friendId = account_user_id;
    const servertest::Reply friendBundle = serverGet("/bundle/world-visit/market/1/" + friendId);
    ASSERT_TRUE(friendBundle.doc);

    useNewDevice();
    ASSERT_TRUE(login());
    const size_t ownRecords = world()->getWorldObjectDatas().size();
    const WorldObjectData* ownFirst = world()->getWorldObjectDatas()[0].get();

    connect()->setFriendUserId(friendId);
    ASSERT_TRUE(runSequence(GetFriendWorldBundleDataState::getInstance()));
    EXPECT_EQ(world()->getOtherWorldObjectDatas().size(), keptObjects(friendBundle.data()));
    EXPECT_EQ(UserDataManager::getInstance()->getUserID(UserDataManager::FRIEND), friendId);
    EXPECT_EQ(
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::FRIEND)->getMarketId(),
        friendId + "-market-1");

    connect()->setNPCUserId(_randyUserID);
    ASSERT_TRUE(runSequence(GetNPCWorldBundleDataState::getInstance()));
    EXPECT_EQ(UserDataManager::getInstance()->getUserID(UserDataManager::NPC), _randyUserID);
    RoadSideShopData* store = SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::NPC);
    EXPECT_EQ(store->getCapcity(), 6);
    EXPECT_FALSE(world()->getOtherWorldObjectDatas().empty());

    // Home again: the player's own world is as the start-up left it.
    EXPECT_EQ(world()->getWorldObjectDatas().size(), ownRecords);
    EXPECT_EQ(world()->getWorldObjectDatas()[0].get(), ownFirst);
    EXPECT_NE(account_user_id, friendId);
}

// The visit pushes the written action and waits for its answer before it
// asks for the bundle; visiting one's own farm shows that the bundle
// already holds the action.
TEST_F(LoginFlowTest, AVisitWaitsUntilThePendingBatchHasReachedTheServer) {
    ASSERT_TRUE(login());
    ServerActionManager::getInstance()->insertRenameAction("Renamed Before Visit");
    connect()->setFriendUserId(account_user_id);
    connect()->getStateMachine()->changeState(GetFriendWorldBundleDataState::getInstance());
    EXPECT_EQ(connect()->getStateMachine()->getCurrentState(), GetFWTransitionState::getInstance());

    ASSERT_TRUE(runUntilResting());
    EXPECT_EQ(UserDataManager::getInstance()->getFarmName(UserDataManager::FRIEND),
              "Renamed Before Visit");
}

// A client that claims more than the game gives (here, five points for one
// painted part) is refused; the popup shows the code, the queue goes on, and
// the next start takes the server's state.
TEST_F(LoginFlowTest, ARefusedActionIsShownAndTheNextStartAgreesWithTheServer) {
    ASSERT_TRUE(login());
    UserDataManager* user = UserDataManager::getInstance();
    const int exp = user->getUserExp(UserDataManager::PLAYER);
    user->addExp(UserDataManager::PLAYER, 5);
    ServerActionManager::getInstance()->insertPaintAction(5);
    ServerActionManager::getInstance()->insertRenameAction("Honest After All");
    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(runUntil([] {
        return SendActionManager::getInstance()->isHandleAllActionBatch() && ErrorPopup::findOpen();
    }));
    EXPECT_EQ(ErrorPopup::findOpen()->getErrorText(), "Error 400");
    EXPECT_EQ(user->getUserExp(UserDataManager::PLAYER), exp + 5);

    ASSERT_TRUE(login());
    const servertest::Reply stored = serverGet("/user/1/user-id/" + account_user_id);
    ASSERT_TRUE(stored.doc);
    EXPECT_EQ(std::atoi(stored.data()["user"]["exp"].GetString()), exp);
    EXPECT_EQ(user->getUserExp(UserDataManager::PLAYER), exp);
    EXPECT_EQ(user->getFarmName(UserDataManager::PLAYER), "Honest After All");
}

// A field bought onto the barn's tiles, as a changed client might send it: the
// server refuses the place, the popup shows its code and the next start has
// the server's farm and coins.
TEST_F(LoginFlowTest, AFieldOnUsedTilesIsRefusedAndTheNextStartHasTheServersFarm) {
    ASSERT_TRUE(login());
    StorageDataManager* storage = StorageDataManager::getInstance();
    const int coins = storage->getCoin();
    const size_t records = world()->getWorldObjectDatas().size();
    WorldObjectData field;
    field.world_object_id = account_user_id + "-productionbuilding-farm.7";
    field.x = 31;
    field.y = 61;
    field.world_id = account_user_id + "-farm";
    field.world_object_model_id = "productionbuilding-farm";
    field.sub_class = "production_building";
    storage->addCoin(-1);
    ServerActionManager::getInstance()->insertConstructAction(&field, 0);
    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(runUntil([] {
        return SendActionManager::getInstance()->isHandleAllActionBatch() && ErrorPopup::findOpen();
    }));
    EXPECT_EQ(ErrorPopup::findOpen()->getErrorText(), "Error 409");

    ASSERT_TRUE(login());
    EXPECT_EQ(storage->getCoin(), coins);
    EXPECT_EQ(world()->getWorldObjectDatas().size(), records);
    for (const auto& record : world()->getWorldObjectDatas()) {
        EXPECT_NE(record->world_object_id, field.world_object_id);
    }
}

TEST_F(LoginFlowTest, ADownServerIsRetriedThreeTimesAndAReconnectStartsAfresh) {
    farmtest::LogCapture log;
    harness().killServer();
    EXPECT_FALSE(login());
    EXPECT_THAT(callback.events, ElementsAre("error 0"));
    EXPECT_EQ(log.count("Start get game parameter..."), 4u);

    ASSERT_TRUE(harness().restartServer()) << harness().error();
    pointAtHarness();
    callback.events.clear();
    EXPECT_TRUE(login());
    EXPECT_THAT(callback.events, ElementsAre("register", "finish"));
}

// The login of the user data, with the token as the password, is the one the
// broker knows. The link runs from level 6, so the player is raised first.
TEST_F(LoginFlowTest, TheBrokerAcceptsTheLoginTheUserDataSetsUp) {
    ASSERT_TRUE(login());
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 6 WHERE user_id = '" + account_user_id + "'");
    ASSERT_TRUE(login());
    ASSERT_EQ(UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER), 6);

    MQTTManager* link = MQTTManager::getInstance();
    link->enableMQTT();
    pumpBroker = true;
    EXPECT_TRUE(runUntil([link] { return link->isMQTTConnected(); }, 20.0));
    link->gamePause();
    runUntil([link] { return !link->isMQTTConnected(); }, 5.0);
}

}  // namespace
