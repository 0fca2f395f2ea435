// A start-up bundle with one bad record still builds the farm: the record is
// named in the log and left out, and every good record of the bundle is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/orders/request_manager.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/net/bundle_data_handler.h"
#include "tests/game/world/world_building_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

using ::testing::ElementsAre;

// Coordinates are passed as text, so a case can give a number no int holds. The model is
// decoration-001 whatever the id, which lets the test count what was built from added records by
// model.
std::string decoration(const std::string& id, const std::string& x, const std::string& y) {
    return R"({"sub_class":"decoration","object":{"world_object_id":")" + id + R"(","x":")" + x +
           R"(","y":")" + y +
           R"(","world_id":"u1-farm","world_object_model_id":"decoration-001",)" +
           R"("sub_class":"decoration","rotated":"0"}})";
}

// Returns a JSON array of identical item lines: lines(1) is one object in brackets, and lines(0)
// would be "[]". The quantity goes inside quotes, as the other numbers of a line do.
std::string lines(size_t count, const char* quantity = "1") {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ",";
        text += R"({"item_id":"crop-01","reward_exp":"1","reward_coin":"2","quantity":")" +
                std::string(quantity) + R"("})";
    }
    return "[" + text + "]";
}

// The items text is inserted without quotes, so a case can pass a proper array from lines() or
// break its shape with "[]", "7" or "[null]". The other fields stay the same, which leaves the id,
// the position and the items as the only things a case can get wrong.
std::string mission(const std::string& id, int position, const std::string& items) {
    return R"({"mission_id":")" + id + R"(","reward_coin":"30","reward_exp":"12",)" +
           R"("reward_ticket":"","position":")" + std::to_string(position) +
           R"(","mission_holder_model_id":"01","trash_end_timestamp":"0",)" +
           R"("level_when_create":"4","world_id":"u1-farm","items":)" + items + "}";
}

// The default quantity and price are acceptable ones, so a case overrides just the field it wants
// to spoil.
std::string request(const std::string& id, const std::string& character, const char* quantity = "2",
                    const char* price = "18") {
    return R"({"request_id":")" + id + R"(","quantity":")" + quantity + R"(","price":")" + price +
           R"(","item_id":"crop-01","character_model_id":")" + character +
           R"(","world_id":"u1-farm"})";
}

// The fixture bundle with the records added to one of its world's lists
// ("world_object" is an array, "missions" and "requests" are objects).
std::string withRecords(const std::string& bundleText, const char* list,
                        const std::vector<std::string>& records) {
    // The path data, world, data and the list must exist in the fixture, since rapidjson's
    // operator[] asserts on a missing member. The text passed in is not changed; the result is a
    // new one.
    rapidjson::Document bundle;
    bundle.Parse(bundleText.c_str());
    rapidjson::Value& target = bundle["data"]["world"]["data"][list];
    auto& allocator = bundle.GetAllocator();
    for (size_t i = 0; i < records.size(); ++i) {
        // The record is parsed with the bundle's own allocator, so its memory lives as long as the
        // bundle and not just for this pass of the loop.
        rapidjson::Document record(&allocator);
        record.Parse(records[i].c_str());
        // The records are bad in content, not in syntax: a typing slip in a case would otherwise
        // look like a handled bad record. The text is cut to 200 characters because one mission
        // carries 10,000 lines.
        EXPECT_FALSE(record.HasParseError()) << records[i].substr(0, 200);
        rapidjson::Value value(record, allocator);
        if (target.IsArray()) {
            target.PushBack(value, allocator);
        } else {
            // The member name is made from the index, so the first record is "added-0", the name
            // the expected log lines quote. The name is copied into the allocator because the
            // local string ends with this block.
            const std::string name = "added-" + std::to_string(i);
            target.AddMember(rapidjson::Value(name.c_str(), allocator), value, allocator);
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    bundle.Accept(writer);
    return text.GetString();
}

// Lists the board as "slot:id" and skips empty slots, then adds the mission waiting to be
// collected. Comparing the whole list thus shows both that the good mission kept its slot and that
// no added one turned up on the board or in the waiting place.
std::vector<std::string> boardMissionIds() {
    const TruckOrderData* board = TruckOrderManager::getInstance()->getTruckOrderData();
    std::vector<std::string> ids;
    for (int slot = 0; slot < TruckOrderData::SLOT_COUNT; ++slot) {
        if (const TruckMission* mission = board->getTruckMission(slot)) {
            ids.push_back(std::to_string(slot) + ":" + mission->mission_id);
        }
    }
    if (const TruckMission* waiting = board->getWaitToCollectMission()) {
        ids.push_back("waiting:" + waiting->mission_id);
    }
    return ids;
}

// Unlike the mission list, this one keeps a "-" for an empty slot, so an id's place in the result
// is its slot number.
std::vector<std::string> requestIds() {
    std::vector<std::string> ids;
    for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
        const RequestData* request = RequestManager::getInstance()->getRequestData(slot);
        ids.push_back(request ? request->request_id : "-");
    }
    return ids;
}

using MalformedBundleTest = WorldBuildingTest;

// Each case runs the whole path: add records to a fresh copy of the bundle, handle it, build the
// farm, look for the log line, then check that the fixture's own objects, mission and request are
// as they would be without the added records.
TEST_F(MalformedBundleTest, ABadRecordIsLoggedAndSkippedAndTheFarmIsBuiltFromTheRest) {
    struct Case {
        const char* what;
        const char* list;
        std::vector<std::string> records;
        // A piece of the expected log text, not the whole line.
        const char* logged;
        // Objects the added records must and must not have built.
        std::vector<const char*> built;
        std::vector<const char*> absent;
    };
    // The cases go from missions to requests to placed objects. A y of 99999999999 is logged as
    // 2147483647, so a number beyond int is held at the int limit and then refused as off the 40 x
    // 90 map. Of two records with one id, or two objects on one tile, the earlier stands:
    // u1-decoration-001.1 takes (20, 30) and u1-decoration-001.2 is left out.
    const Case cases[] = {
        {"a mission for slot 99",
         "missions",
         {mission("bad", 99, lines(1))},
         "missions[\"added-0\"]: mission bad is for slot 99, neither a board slot 0 to 8",
         {},
         {}},
        {"a mission for slot -5",
         "missions",
         {mission("bad", -5, lines(1))},
         "for slot -5",
         {},
         {}},
        {"a mission of 10,000 lines",
         "missions",
         {mission("bad", 3, lines(10000))},
         "mission bad has 10000 item lines, not 1 to 5",
         {},
         {}},
        {"a mission of no lines",
         "missions",
         {mission("bad", 3, "[]")},
         "has 0 item lines",
         {},
         {}},
        {"a mission's lines not a list",
         "missions",
         {mission("bad", 3, "7")},
         "0 item lines",
         {},
         {}},
        {"a null mission", "missions", {"null"}, "missions[\"added-0\"]: not an object", {}, {}},
        {"a null item line",
         "missions",
         {mission("bad", 3, "[null]")},
         "mission bad: item line 0 is not an object",
         {},
         {}},
        {"a line that would give items",
         "missions",
         {mission("bad", 3, lines(1, "-3"))},
         "item line 0 asks for -3 of crop-01",
         {},
         {}},
        {"a mission id listed twice",
         "missions",
         {mission("u1-m1_0", 4, lines(1))},
         "mission u1-m1_0 is listed twice",
         {},
         {}},
        {"a mission without an id",
         "missions",
         {mission("", 3, lines(1))},
         "no mission_id",
         {},
         {}},
        {"a null request", "requests", {"null"}, "requests[\"added-0\"]: not an object", {}, {}},
        {"a request for no items",
         "requests",
         {request("bad", "npc_a", "0")},
         "request bad asks for 0 of crop-01",
         {},
         {}},
        {"a request at a negative price",
         "requests",
         {request("bad", "npc_c", "2", "-18")},
         "request bad offers -18 coins",
         {},
         {}},
        {"a request id listed twice",
         "requests",
         {request("u1_r1", "npc_a")},
         "request u1_r1 is listed twice",
         {},
         {}},
        {"a null placed object", "world_object", {"null"}, "]: not an object", {}, {}},
        {"an object id listed twice",
         "world_object",
         {decoration("u1-storage-a.1", "20", "30")},
         "world object u1-storage-a.1 is listed twice",
         {},
         {}},
        {"an object off the map",
         "world_object",
         {decoration("u1-decoration-001.1", "500", "5")},
         "World object u1-decoration-001.1: tile (500, 5) is off the 40 x 90 map",
         {},
         {"u1-decoration-001.1"}},
        {"an object left of the map",
         "world_object",
         {decoration("u1-decoration-001.1", "-1", "5")},
         "tile (-1, 5) is off",
         {},
         {"u1-decoration-001.1"}},
        {"an object near INT_MIN",
         "world_object",
         {decoration("u1-decoration-001.1", "-2147483648", "-2147483647")},
         "tile (-2147483648, -2147483647) is off",
         {},
         {"u1-decoration-001.1"}},
        {"an object near INT_MAX",
         "world_object",
         {decoration("u1-decoration-001.1", "2147483647", "2147483646")},
         "tile (2147483647, 2147483646) is off",
         {},
         {"u1-decoration-001.1"}},
        {"an object beyond the int range",
         "world_object",
         {decoration("u1-decoration-001.1", "5", "99999999999")},
         "tile (5, 2147483647) is off",
         {},
         {"u1-decoration-001.1"}},
        {"an object on the barn",
         "world_object",
         {decoration("u1-decoration-001.1", "31", "61")},
         "World object u1-decoration-001.1: at (31, 61) it overlaps u1-storage-a.1",
         {},
         {"u1-decoration-001.1"}},
        {"two objects on one tile",
         "world_object",
         {decoration("u1-decoration-001.1", "20", "30"),
          decoration("u1-decoration-001.2", "20", "30")},
         "u1-decoration-001.2: at (20, 30) it overlaps u1-decoration-001.1",
         {"u1-decoration-001.1"},
         {"u1-decoration-001.2"}},
    };
    const std::string own = readNetBundle("own_bundle.json");
    for (const Case& c : cases) {
        // Adds the case's description to failures, including those raised inside the shared
        // helper.
        SCOPED_TRACE(c.what);
        const std::string body = withRecords(own, c.list, c.records);
        // Made anew for each case and before the bundle is handled, so it covers both handling and
        // building, and a line from an earlier case cannot satisfy this one.
        LogCapture log;
        ASSERT_TRUE(
            BundleDataHandler::handle(body.data(), body.size(), ConnectServerManager::OWN_WORLD));
        // A refused record must not make either step fail. These are ASSERTs because the checks
        // below need a built farm.
        ASSERT_TRUE(world()->initGameObjects());
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;

        eng::Node* root = world()->getMapRoot();
        expectOwnBundleObjectsStand();
        EXPECT_EQ(world()->getNumOfObject("storage-a"), 1);
        EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-005"), 1);
        for (const char* name : c.built) EXPECT_NE(root->getChildByName(name), nullptr) << name;
        for (const char* name : c.absent) EXPECT_EQ(root->getChildByName(name), nullptr) << name;
        // Counting by model also catches an object built under another record's name: the repeated
        // u1-storage-a.1 is a decoration-001, so building it would give 1 where 0 is expected.
        EXPECT_EQ(world()->getNumOfObject("decoration-001"), static_cast<int>(c.built.size()));
        // Tile (20, 30) is the first comer's; a skipped object takes none.
        EXPECT_EQ(occupant(20, 30),
                  c.built.empty() ? nullptr : root->getChildByName<GameObject*>(c.built[0]));

        // The repeated u1-m1_0 asked for slot 4; the list shows it once, still in slot 0.
        EXPECT_THAT(boardMissionIds(), ElementsAre("0:u1-m1_0"));
        EXPECT_THAT(requestIds(), ElementsAre("-", "u1_r1", "-"));

        // The next case builds into the same manager, so this case's objects must not remain to be
        // counted or found there.
        world()->getWorldObjectList().clear();
        world()->setMapRoot(nullptr);
    }
}

// A visited farm has no grid, but a tile off its map is refused all the same.
TEST_F(MalformedBundleTest, AVisitedFarmLeavesOutAnObjectOffItsMap) {
    // The x of the first decoration is INT_MIN, which still fits an int, so the log shows it
    // unchanged. The second stands at (12, 40), inside the map, and shows that refusing one record
    // does not stop the ones after it.
    const std::string body = withRecords(readNetBundle("friend_bundle.json"), "world_object",
                                         {decoration("f1-decoration-001.1", "-2147483648", "7"),
                                          decoration("f1-decoration-001.2", "12", "40")});
    LogCapture log;
    ASSERT_TRUE(
        BundleDataHandler::handle(body.data(), body.size(), ConnectServerManager::FRIEND_WORLD));
    ASSERT_TRUE(world()->initOtherWorld());
    // The visited farm has a map root of its own, separate from the one the player's farm is built
    // under.
    eng::Node* other = world()->getOtherWorldMapRoot();
    EXPECT_EQ(other->getChildByName("f1-decoration-001.1"), nullptr);
    EXPECT_NE(other->getChildByName("f1-decoration-001.2"), nullptr);
    EXPECT_NE(other->getChildByName("f1-productionbuilding-01.1"), nullptr);
    EXPECT_TRUE(log.contains("World object f1-decoration-001.1: tile (-2147483648, 7) is off"));
}

}  // namespace
}  // namespace farmtest
