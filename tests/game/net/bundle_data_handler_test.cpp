/*
 * Checks how BundleDataHandler spreads one server bundle over the game's singletons: world
 * records, static data, orders, requests, adverts, markets and the action queue. Tests feed it
 * JSON text with a bundle type and then read the managers back. An own bundle replaces the
 * player's state, while friend and built-in character bundles fill the separate other-world lists
 * and markets. Because the managers are shared, several tests first apply the own fixture as a
 * baseline and then check that a visit or a rejected bundle left it as it was.
 */
#include "game/net/bundle_data_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "game/data/orders/advertisement_manager.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/connect_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using ::testing::ElementsAre;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

bool applyBundle(const std::string& text, ConnectServerManager::BundleDataType type) {
    return BundleDataHandler::handle(text.data(), text.size(), type);
}

// The baseline leaves 5 placed records, 2 destructions and a crop-01 duration of 120. Other tests
// compare against these numbers, so a change to own_bundle.json has to be carried through them.
bool applyOwnBundle() {
    return applyBundle(nettest::readNetFixture("own_bundle.json"), ConnectServerManager::OWN_WORLD);
}

std::vector<std::string> ids(const WorldObjectManager::WorldObjectDataList& records) {
    std::vector<std::string> result;
    for (const auto& record : records) result.push_back(record->world_object_id);
    return result;
}

// Null covers two cases: no record has the id, or the first one that has it is of another type.
// The pointer is borrowed from the list, so it dangles once the list is rebuilt.
template <class Record>
const Record* recordOf(const WorldObjectManager::WorldObjectDataList& records,
                       const std::string& id) {
    for (const auto& record : records) {
        if (record->world_object_id == id) return dynamic_cast<const Record*>(record.get());
    }
    return nullptr;
}

// Reads the actions not pushed yet; what pushGeneralAction has handed to SendActionManager counts
// in getQueueLength instead.
std::string generalBatch() {
    const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
    return std::string(batch.getData(), static_cast<size_t>(batch.getSize()));
}

// The own bundle fixture with its game parameters taken out.
std::string ownBundleWithoutGameParameters() {
    rapidjson::Document bundle;
    bundle.Parse(nettest::readNetFixture("own_bundle.json").c_str());
    // Emptied rather than removed, so the section is still an object and only the parameters in it
    // are missing. RemoveAllMembers needs an object here, and operator[] needs the three keys to
    // exist in the fixture.
    bundle["data"]["static-data"]["game_parameter"].RemoveAllMembers();
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    bundle.Accept(writer);
    return text.GetString();
}

// The handler writes to process-wide managers, so each test relies on ConnectTest's set-up to
// clear both world lists and renew the player records.
class BundleDataHandlerTest : public nettest::ConnectTest {};

TEST_F(BundleDataHandlerTest, TheOwnBundleKeepsEveryPlacedObjectWithItsAnimalsAndJobs) {
    farmtest::LogCapture log;
    ASSERT_TRUE(applyOwnBundle());

    const auto& records = world()->getWorldObjectDatas();
    // Animals live in their ranches and "building" elements are the
    // client's own, so neither is a record of its own.
    EXPECT_THAT(ids(records),
                ElementsAre("u1-ranchbuilding-01.1", "u1-storage-a.1", "u1-storage-b.1",
                            "u1-productionbuilding-farm.1", "u1-decoration-005.1"));
    const RanchData* ranch = recordOf<RanchData>(records, "u1-ranchbuilding-01.1");
    ASSERT_NE(ranch, nullptr);
    ASSERT_EQ(ranch->getAnimals().size(), 1u);  // listed before its ranch
    ASSERT_NE(ranch->getAnimals()[0]->getProductionData(), nullptr);
    EXPECT_EQ(ranch->getAnimals()[0]->getProductionData()->production_id, "u1-egg1");
    // An animal without a ranch is logged and left out, and the bundle still counts as applied.
    EXPECT_TRUE(log.contains("Animal u1-productproducer-02.1 has no ranch"));

    const auto* silo = recordOf<StorageBuildingData>(records, "u1-storage-b.1");
    ASSERT_NE(silo, nullptr);
    EXPECT_EQ(silo->capacity, 75);
    const auto* field = recordOf<ProductionBuildingData>(records, "u1-productionbuilding-farm.1");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getProductions().size(), 1u);
    ASSERT_NE(field->getHelpRequestData(), nullptr);
    EXPECT_EQ(field->getHelpRequestData()->help_request_id, "u1-help1");
    EXPECT_NE(recordOf<DecorationData>(records, "u1-decoration-005.1"), nullptr);
    EXPECT_THAT(world()->getDestructionList(),
                ElementsAre("obstacle-01-a.12,30", "obstacle-02-c.7,9"));

    // A second start-up rebuilds rather than adds, and the storage lets go
    // of the barn's and the silo's freed records.
    StorageDataManager* storage = StorageDataManager::getInstance();
    storage->setBarnInfo(
        const_cast<StorageBuildingData*>(recordOf<StorageBuildingData>(records, "u1-storage-a.1")));
    storage->setSiloInfo(const_cast<StorageBuildingData*>(silo));
    // From here on ranch, silo and field point at freed records and must not be read; the checks
    // below ask the managers again. Adding instead of rebuilding would give 10 records, not 5.
    ASSERT_TRUE(applyOwnBundle());
    EXPECT_EQ(world()->getWorldObjectDatas().size(), 5u);
    EXPECT_EQ(storage->getBarnInfo(), nullptr);
    EXPECT_EQ(storage->getSiloInfo(), nullptr);
}

TEST_F(BundleDataHandlerTest, TheOwnBundleRefillsStaticDataOrdersRequestsAdvertsAndMarket) {
    ASSERT_TRUE(applyOwnBundle());

    EXPECT_EQ(StaticDataManager::getInstance()->getItemProduceDuration("crop-01"), 120);
    const TruckMission* mission =
        TruckOrderManager::getInstance()->getTruckOrderData()->getTruckMission(0);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->mission_id, "u1-m1_0");
    const RequestData* request = RequestManager::getInstance()->getRequestData(1);  // npc_b
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->request_id, "u1_r1");
    ASSERT_EQ(AdvertisementManager::getInstance()->getPendingSaleOrders().size(), 1u);
    EXPECT_EQ(AdvertisementManager::getInstance()->getPendingSaleOrders()[0]->market_transition_id,
              "f1-t9");
    RoadSideShopData* market =
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::PLAYER);
    EXPECT_EQ(market->getMarketId(), "u1-market-1");
    EXPECT_EQ(market->getCapcity(), 4);
    ASSERT_NE(market->getSaleOrder(1), nullptr);
    EXPECT_EQ(market->getSaleOrder(1)->market_transition_id, "u1-t1");
}

// The queued batch is the player's and goes on; the actions not pushed yet
// are dropped, as the bundle is the server's state without them.
TEST_F(BundleDataHandlerTest, TheOwnBundleSetsUpTheServerLinkAndKeepsWhatWasQueued) {
    ServerActionManager* actions = ServerActionManager::getInstance();
    SendActionManager* queue = SendActionManager::getInstance();
    actions->insertRenameAction("queued");
    // Pushing between the two inserts splits them: the first moves to the send queue as a batch of
    // its own, and the second stays in the general batch, where the bundle drops it.
    actions->pushGeneralAction();
    actions->insertRenameAction("written");
    ASSERT_EQ(queue->getQueueLength(), 1u);

    ASSERT_TRUE(applyOwnBundle());
    EXPECT_EQ(queue->getQueueLength(), 1u);
    EXPECT_EQ(generalBatch(), "");
    EXPECT_EQ(_helpColddownTime, 3600LL * 1000);

    // ACTION_SEND_TIME 2.5 pushes every 2 whole seconds.
    actions->update(10.0f);
    actions->insertRenameAction("timed");
    actions->update(1.9f);
    EXPECT_EQ(queue->getQueueLength(), 1u);
    actions->update(0.2f);
    EXPECT_EQ(queue->getQueueLength(), 2u);
}

TEST_F(BundleDataHandlerTest, MissingLinkParametersKeepTheDefaults) {
    farmtest::LogCapture log;
    ASSERT_TRUE(applyBundle(ownBundleWithoutGameParameters(), ConnectServerManager::OWN_WORLD));
    EXPECT_EQ(_helpColddownTime, kDefaultHelpColddownTime);
    EXPECT_TRUE(log.contains("Game parameter ACTION_SEND_TIME is missing"));

    ServerActionManager* actions = ServerActionManager::getInstance();
    actions->update(10.0f);
    actions->insertRenameAction("timed");
    // The same 2.1 seconds that pushed with an interval of 2 must not push here; at 3.1 in total
    // the batch goes out, so the default lies between the two.
    actions->update(2.1f);
    EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 0u);
    actions->update(1.0f);
    EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 1u);
}

TEST_F(BundleDataHandlerTest, TheServerHearsOfTheDevicesPushEndpointOnlyWhenItChanged) {
    struct Case {
        const char* server;
        const char* device;
        bool reported;
    };
    const Case cases[] = {
        {"arn:same", "arn:same", false}, {"", "arn:new", true}, {"arn:old", "arn:new", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " -> " + c.device);
        UserDataManager::getInstance()->setAmazonSNS(c.server);
        platform->setStringResult("getAmazonSNSArn", c.device);
        ASSERT_TRUE(applyOwnBundle());
        // An own bundle drops unpushed actions, so a report found here was written after that
        // drop. It also means that no report from an earlier row can be mistaken for this row's.
        const std::string batch = generalBatch();
        EXPECT_EQ(batch.find("\"update-sns-arn\"") != std::string::npos, c.reported) << batch;
        if (c.reported) {
            EXPECT_NE(batch.find(c.device), std::string::npos) << batch;
        }
        EXPECT_EQ(UserDataManager::getInstance()->getAmazonSNS(), c.device);
    }
}

// A visit reads the visited world into its own lists and leaves everything
// of the player's untouched, the unsent actions included.
TEST_F(BundleDataHandlerTest, VisitBundlesTouchOnlyTheVisitedWorld) {
    ASSERT_TRUE(applyOwnBundle());
    ServerActionManager::getInstance()->insertRenameAction("queued");
    ServerActionManager::getInstance()->pushGeneralAction();
    ServerActionManager::getInstance()->insertRenameAction("written");
    // Addresses are kept, not copies, so that a visit which rebuilt the player's records with
    // equal contents can still show.
    const WorldObjectData* ownFirst = world()->getWorldObjectDatas()[0].get();
    const TruckMission* mission =
        TruckOrderManager::getInstance()->getTruckOrderData()->getTruckMission(0);
    const std::string written = generalBatch();

    struct Case {
        const char* fixture;
        ConnectServerManager::BundleDataType type;
        UserDataManager::DataOwner owner;
        const char* farmName;
        size_t records;
    };
    // The rows run one after the other on the same managers. The second expects 1 record, not 3,
    // so a visit must replace the world visited before it.
    const Case cases[] = {
        {"friend_bundle.json", ConnectServerManager::FRIEND_WORLD, UserDataManager::FRIEND,
         "Friend Farm", 2},
        {"npc_bundle.json", ConnectServerManager::NPC_WORLD, UserDataManager::NPC, "Randy's Farm",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(applyBundle(nettest::readNetFixture(c.fixture), c.type));
        EXPECT_EQ(world()->getOtherWorldObjectDatas().size(), c.records);
        EXPECT_EQ(UserDataManager::getInstance()->getFarmName(c.owner), c.farmName);

        EXPECT_EQ(world()->getWorldObjectDatas().size(), 5u);
        EXPECT_EQ(world()->getWorldObjectDatas()[0].get(), ownFirst);
        EXPECT_EQ(world()->getDestructionList().size(), 2u);
        EXPECT_EQ(TruckOrderManager::getInstance()->getTruckOrderData()->getTruckMission(0),
                  mission);
        EXPECT_EQ(StaticDataManager::getInstance()->getItemProduceDuration("crop-01"), 120);
        EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 1u);
        // Unlike an own bundle, which empties the batch, a visit must leave the text byte for byte
        // as it was.
        EXPECT_EQ(generalBatch(), written);
        EXPECT_EQ(
            SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::PLAYER)->getMarketId(),
            "u1-market-1");
    }
}

TEST_F(BundleDataHandlerTest, AFriendsBundleFillsTheFriendsMarketWithoutHelpRequests) {
    ASSERT_TRUE(applyBundle(nettest::readNetFixture("friend_bundle.json"),
                            ConnectServerManager::FRIEND_WORLD));
    const auto* machine = recordOf<ProductionBuildingData>(world()->getOtherWorldObjectDatas(),
                                                           "f1-productionbuilding-01.1");
    ASSERT_NE(machine, nullptr);
    // Null is the expected result for a friend's building, whereas the player's own field does get
    // its help request.
    EXPECT_EQ(machine->getHelpRequestData(), nullptr);
    EXPECT_THAT(world()->getOtherWorldDestructionList(), ElementsAre("obstacle-02-a.5,6"));
    RoadSideShopData* market =
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::FRIEND);
    EXPECT_EQ(market->getMarketId(), "f1-market-1");
    ASSERT_NE(market->getSaleOrder(2), nullptr);
    EXPECT_EQ(market->getSaleOrder(2)->item_id, "crop-01");
}

TEST_F(BundleDataHandlerTest, TheBuiltInCharactersDailyStoreBecomesItsMarket) {
    ASSERT_TRUE(
        applyBundle(nettest::readNetFixture("npc_bundle.json"), ConnectServerManager::NPC_WORLD));
    const auto* ranch =
        recordOf<RanchData>(world()->getOtherWorldObjectDatas(), "npc_randy-ranchbuilding-02.1");
    ASSERT_NE(ranch, nullptr);
    EXPECT_EQ(ranch->getAnimals().size(), 1u);
    RoadSideShopData* market =
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::NPC);
    EXPECT_EQ(market->getCapcity(), 6);
    ASSERT_NE(market->getSaleOrder(0), nullptr);
    EXPECT_EQ(market->getSaleOrder(0)->item_id, "crop-02");
    // An empty buyer is what keeps an offer open for sale, so the daily store's availability is
    // carried by this field.
    EXPECT_EQ(market->getSaleOrder(0)->buyer_user_id, "");
    ASSERT_NE(market->getSaleOrder(1), nullptr);
    EXPECT_FALSE(market->getSaleOrder(1)->buyer_user_id.empty());  // no longer available
}

TEST_F(BundleDataHandlerTest, ABundleWithoutItsWorldFailsAndChangesNothing) {
    // Gives the rejected bundles something to damage: on empty managers, a handler that cleared
    // first and failed later would pass unnoticed.
    ASSERT_TRUE(applyOwnBundle());
    struct Case {
        const char* text;
        ConnectServerManager::BundleDataType type;
    };
    // The rows fail, in order, by having no text, cut-off JSON, an array as root, no data, data as
    // an array, a world without data, and world data that is a number. The next row has world data
    // but no static-data and is refused for the player's own world; the last has a null world.
    const Case cases[] = {
        {"", ConnectServerManager::OWN_WORLD},
        {"{\"data\":", ConnectServerManager::OWN_WORLD},
        {"[1,2]", ConnectServerManager::OWN_WORLD},
        {"{}", ConnectServerManager::OWN_WORLD},
        {R"({"data":[]})", ConnectServerManager::OWN_WORLD},
        {R"({"data":{"world":{}}})", ConnectServerManager::OWN_WORLD},
        {R"({"data":{"world":{"data":7}}})", ConnectServerManager::FRIEND_WORLD},
        {R"({"data":{"world":{"data":{"world_object":[]}}}})", ConnectServerManager::OWN_WORLD},
        {R"({"data":{"static-data":{},"world":null}})", ConnectServerManager::NPC_WORLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(applyBundle(c.text, c.type));
        EXPECT_EQ(world()->getWorldObjectDatas().size(), 5u);
        EXPECT_EQ(StaticDataManager::getInstance()->getItemProduceDuration("crop-01"), 120);
    }
}

TEST_F(BundleDataHandlerTest, MalformedElementsAreSkippedAndTheRestIsRead) {
    farmtest::LogCapture log;
    // Bad elements are a number, entries without a usable object, a numeric sub_class and a
    // producer whose home_id is a number. The last storage entry is kept even though its capacity
    // is no number, so one bad field doesn't cost the whole record. Sections of the wrong type,
    // such as requests as a string or advertisement as 5, are passed over and the bundle still
    // succeeds.
    const std::string bundle = R"({"data":{"static-data":{},"world":{"data":{
        "world_object":[7, {"sub_class":"storage"}, {"sub_class":"storage","object":5},
                        {"sub_class":5,"object":{}},
                        {"sub_class":"producer","object":{"world_object_id":"a","home_id":7}},
                        {"sub_class":"storage","object":{"world_object_id":"u1-storage-a.1",
                         "x":"31","y":"61","world_id":"u1-farm","world_object_model_id":"storage-a",
                         "sub_class":"storage","capacity":"oops","rotated":"0"}}],
        "destructions":[3, {}, {"object_id":"obstacle-01-a.1,2"}],
        "missions":[], "requests":"none"}},
        "advertisement":5, "market":{"data":"x"}}})";
    ASSERT_TRUE(applyBundle(bundle, ConnectServerManager::OWN_WORLD));
    EXPECT_THAT(ids(world()->getWorldObjectDatas()), ElementsAre("u1-storage-a.1"));
    EXPECT_THAT(world()->getDestructionList(), ElementsAre("obstacle-01-a.1,2"));
    // The number in the message is the element's position in the array; index 0 is the bare 7.
    EXPECT_TRUE(log.contains("world_object[0]: not an object; skipped"));
}

}  // namespace
