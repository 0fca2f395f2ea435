// A batch of each action type, and its effect in the next user data and bundle.
#include "server/src/time_text.h"
#include "tests/server/game_client.h"
#include "tests/server/player_fixture.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace servertest {
namespace {

// Sent as the finish_time of things built without a wait, such as a field or a decoration. The
// text is the Unix epoch as a clock eight hours ahead of UTC shows it.
const char* const kZeroTime = "1970-01-01 08:00:00";

using ServerActions = PlayerFixture;

// Scans a list of user rows for one id. The value must be a JSON array, since GetArray() asserts
// on anything else; an empty array gives false.
bool listsUser(const rapidjson::Value& list, const std::string& userId) {
    for (const rapidjson::Value& f : list.GetArray()) {
        if (text(f["user_id"]) == userId) {
            return true;
        }
    }
    return false;
}

// Sends one batch that a fresh account can afford, expects code 0 for each action, then reads the
// effects back from the player's user data, the other player's user data and the bundle. A second,
// smaller part covers levelling up, first without and then with enough experience.
TEST_F(ServerActions, FarmAndPlayerActionsShowInTheNextBundle) {
    Player q(*client, newAccountId());
    ASSERT_TRUE(q.registerAndLogin());
    Reply before = p->bundle();
    // The pointers in fields lead into the JSON held by before, so that reply has to outlive them.
    auto fields = objectsOfModel(before, "productionbuilding-farm");
    // A fresh account starts with six fields, and the sums further down rely on that number.
    // Stopping here also keeps fields[0] and fields[1] within bounds.
    ASSERT_EQ(fields.size(), 6u);
    const std::string field = text((*fields[0])["world_object_id"]);
    const std::string barn = text((*objectsOfModel(before, "storage-a")[0])["world_object_id"]);
    const std::string silo = text((*objectsOfModel(before, "storage-b")[0])["world_object_id"]);
    const std::string name = "Tom & Jerry+1 100%";  // a form decoder would mangle all three
    // One timestamp serves the whole batch, so a finish time can be compared exactly instead of
    // within a tolerance.
    const int64_t ts = nowMs();

    std::vector<Action> actions;
    // The harvests go first because the starting jobs still occupy the fields; the produce action
    // that follows needs fields[0] to be empty.
    for (const rapidjson::Value* f : fields) {
        actions.push_back(Action("harvest", ts)
                              .text("production_id", text((*productionsOf(*f)[0])["production_id"]))
                              .text("world_object_id", text((*f)["world_object_id"]))
                              .text("item_id", "crop-01"));
    }
    // The sender chooses the job's id, which lets the test recognise the same job in the next
    // bundle.
    const std::string planted = newId(p->id());
    actions.push_back(Action("produce", ts)
                          .text("production_id", planted)
                          .text("sub_class", "production_building")
                          .text("world_object_model_id", "productionbuilding-farm")
                          .text("world_object_id", field)
                          .text("item_id", "crop-01")
                          .text("world_id", p->worldId())
                          .text("user_id", p->id()));
    // decimal() sends the value as decimal text while number() sends a JSON number. The server
    // tells them apart: a rotate sent with number() is answered with 400 in the test of refused
    // actions.
    actions.push_back(Action("paint", ts).decimal("exp", 1));
    actions.push_back(Action("rename", ts).text("name", name));
    actions.push_back(
        Action("move", ts).text("world_object_id", silo).number("x", 29).number("y", 57));
    actions.push_back(Action("rotate", ts)
                          .text("world_object_id", barn)
                          .text("sub_class", "storage")
                          .decimal("rotate", 1));
    actions.push_back(Action("update-sns-arn", ts).text("arn", "arn:test:1"));
    // Clearing the obstacle uses up the account's single supply-01-a and earns 2 experience. The
    // matching tool matters, as supply-01-b on the same obstacle is refused with 400.
    actions.push_back(Action("destruct", ts)
                          .text("destruction_id", newId(p->id()))
                          .text("object_id", "obstacle-01-a.12,40")
                          .text("type", "obstacle")
                          .text("item_id", "supply-01-a")
                          .text("world_id", p->worldId())
                          .text("world_object_model_id", "obstacle-01-a"));
    actions.push_back(Action("instant-buy", ts)
                          .text("monetization_entry_id", newId(p->id()))
                          .text("item_id", "supply-01-b")
                          .number("quantity", 2));
    actions.push_back(Action("follow", ts).text("followed_by", q.id()));
    // Has to stay the last action, because its answer is read below as the last element of the
    // reply.
    actions.push_back(Action("drop-item", ts));
    Reply r = p->batch(actions);
    ASSERT_EQ(r.status, 200) << r.body;
    // The reply holds one code per action in the order sent, with 0 for success, so a vector of
    // zeros as long as the batch means nothing was refused.
    EXPECT_EQ(Player::codes(r), std::vector<int>(actions.size(), 0)) << r.body;
    const rapidjson::Value& dropAnswer = r.data()[r.data().Size() - 1];
    EXPECT_FALSE(text(dropAnswer["next_drop_item"]).empty());
    EXPECT_TRUE(dropAnswer["drop_convertion_rate"].IsNumber());

    Reply user = p->userData();
    // Starts at 4, gains 6 x 2 = 12 and loses the 1 planted, which leaves 15.
    EXPECT_EQ(stockOf(user, "crop-01"), 4 + 6 * 2 - 1);  // two per field, one seed planted
    EXPECT_EQ(stockOf(user, "supply-01-a"),
              1 - 1 + 1);  // the axe cleared a tree, the drop gave one
    EXPECT_EQ(stockOf(user, "supply-01-b"), 1 + 2);
    // Comes to 9, which is short of what the level-up further down needs.
    EXPECT_EQ(userNumber(user, "exp"), 6 * 1 + 1 + 2);  // harvests, paint, the tree
    // Two pieces of supply-01-b at 3 diamonds each take 30 down to 24, the figure the level-up
    // reward is later added to.
    EXPECT_EQ(userNumber(user, "premium_coin"), 30 - 2 * 3);
    EXPECT_EQ(text(user.data()["user"]["name"]), name);
    EXPECT_EQ(text(user.data()["sns_arn"]), "arn:test:1");
    // The follow is checked from both ends: the follower lists q under followed_by, and q lists
    // the follower under followers.
    EXPECT_TRUE(listsUser(user.data()["followed_by"], q.id()));
    EXPECT_TRUE(listsUser(q.userData().data()["followers"], p->id()));

    Reply after = p->bundle();
    auto jobs = productionsOf(*objectById(after, field));
    // One job and not two: the harvested one is gone and the planted one took its place. Stopping
    // here also guards jobs[0].
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(text((*jobs[0])["production_id"]), planted);
    // The crop's 120 seconds run from the action's own timestamp, not from the moment the server
    // handled the batch.
    EXPECT_EQ(decimal((*jobs[0])["finish_time"]), ts + 120 * 1000);
    // This field was harvested but not replanted, so it has to come back without a job.
    EXPECT_TRUE(productionsOf(*objectById(after, text((*fields[1])["world_object_id"]))).empty());
    // The move sent x and y as JSON numbers, yet the bundle returns them as text.
    EXPECT_EQ(text((*objectById(after, silo))["x"]), "29");
    EXPECT_EQ(text((*objectById(after, silo))["y"]), "57");
    EXPECT_EQ(text((*objectById(after, barn))["rotated"]), "1");
    const rapidjson::Value& cleared = after.data()["world"]["data"]["destructions"];
    ASSERT_EQ(cleared.Size(), 1u);
    EXPECT_EQ(text(cleared[0]["object_id"]), "obstacle-01-a.12,40");

    // Not enough experience yet: refused, but the answer still carries the next drop.
    r = p->batch({Action("level-up").text("user_id", p->id()),
                  Action("unfollow").text("followed_by", q.id())});
    // The refused level-up does not hold back the unfollow behind it, which still gets 0 and takes
    // effect.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{409, 0}));
    EXPECT_TRUE(r.data()[0]["next_drop_item"].IsString());
    EXPECT_FALSE(listsUser(q.userData().data()["followers"], p->id()));

    // Writes the column directly in place of earning the experience. The level costs 20, so 25
    // leaves 5 and one level-up is all it can pay for.
    setUser("exp=25");
    r = p->batch({Action("level-up").text("user_id", p->id())});
    EXPECT_EQ(Player::codes(r), std::vector<int>{0});
    user = p->userData();
    EXPECT_EQ(userNumber(user, "user_level"), 2);
    EXPECT_EQ(userNumber(user, "exp"), 5);
    // Nothing earlier in this test touched the coins, so the level's 20 are added to the starting
    // 100.
    EXPECT_EQ(userNumber(user, "coin"), 100 + 20);
    EXPECT_EQ(userNumber(user, "premium_coin"), 24 + 2);
    EXPECT_EQ(stockOf(user, "crop-02"), 3);
}

// Takes a bakery from building site to harvested bread and a hen from spawning to harvested egg
// inside one batch, then checks the costs, the stock and the state of each object. The new things
// are referred to by ids chosen beforehand, so later actions can name objects that earlier ones in
// the same batch create.
TEST_F(ServerActions, BuildingAndProductionActionsShowInTheNextBundle) {
    // Sets level and funds well above a new account's, so that no step is refused for want of them
    // and each cost can be read as a difference from a round number.
    setUser("user_level=3, coin=1000, premium_coin=200");
    setStock("crop-01", 20);
    // The storage-b upgrade at the end of the batch takes three of each part, so this is exactly
    // enough for one upgrade.
    for (const char* part : {"parts-b-01", "parts-b-02", "parts-b-03"}) {
        setStock(part, 3);
    }
    Reply before = p->bundle();
    const std::string ranch =
        text((*objectsOfModel(before, "ranchbuilding-01")[0])["world_object_id"]);
    const std::string bakery = objectId("productionbuilding-01", 1);
    // Number 7 follows the six fields a new account already has.
    const std::string newField = objectId("productionbuilding-farm", 7);
    const std::string decoration = objectId("decoration-001", 1);
    const std::string chicken = objectId("productproducer-01", 1);
    const std::string bread1 = newId(p->id());
    const std::string bread2 = newId(p->id());
    const std::string egg = newId(p->id());
    const int64_t ts = nowMs();
    // Gives each paid action a fresh monetization_entry_id, so no two purchases in the batch share
    // one.
    auto entry = [this] { return newId(p->id()); };
    auto construct = [&](const std::string& id, const std::string& model, int x, int y,
                         const std::string& finish, const std::string& subClass) {
        return Action("construct", ts)
            .text("world_object_id", id)
            .number("x", x)
            .number("y", y)
            .text("finish_time", finish)
            .text("world_object_model_id", model)
            .text("world_id", p->worldId())
            .text("user_id", p->id())
            .text("sub_class", subClass);
    };
    // Model and object need not belong together: the egg is produced with the model of the ranch,
    // ranchbuilding-01, but with the id of the hen.
    auto produce = [&](const std::string& job, const std::string& subClass,
                       const std::string& model, const std::string& object,
                       const std::string& item) {
        return Action("produce", ts)
            .text("production_id", job)
            .text("sub_class", subClass)
            .text("world_object_model_id", model)
            .text("world_object_id", object)
            .text("item_id", item)
            .text("world_id", p->worldId())
            .text("user_id", p->id());
    };
    auto instantFinish = [&](const std::string& job, const std::string& object) {
        return Action("instant-finish", ts)
            .text("monetization_entry_id", entry())
            .text("production_id", job)
            .text("help_request_id", "")
            .decimal("completed", 0)
            .text("world_object_id", object);
    };
    auto harvest = [&](const std::string& job, const std::string& object, const std::string& item) {
        return Action("harvest", ts)
            .text("production_id", job)
            .text("world_object_id", object)
            .text("item_id", item);
    };
    // The order is part of the test. The bakery is constructed, finished at once and launched
    // before it bakes; both loaves are queued before the first is finished, so the second has
    // something to move up behind; the hen is spawned before it lays; and the decoration is built
    // before it is moved. Swapping such steps would make an action refer to something not there
    // yet or not ready.
    std::vector<Action> actions = {
        construct(bakery, "productionbuilding-01", 22, 68, farmsrv::toServerTimeText(ts + 60000),
                  "production_building"),
        construct(newField, "productionbuilding-farm", 26, 76, kZeroTime, "production_building"),
        construct(decoration, "decoration-001", 22, 69, kZeroTime, "decoration"),
        Action("instant-construct", ts)
            .text("monetization_entry_id", entry())
            .text("help_request_id", "")
            .text("world_object_id", bakery),
        Action("launch", ts)
            .text("world_object_id", bakery)
            .text("sub_class", "production_building")
            .text("user_id", p->id())
            .text("world_object_model_id", "productionbuilding-01"),
        produce(bread1, "production_building", "productionbuilding-01", bakery, "product-01-01"),
        produce(bread2, "production_building", "productionbuilding-01", bakery, "product-01-01"),
        instantFinish(bread1, bakery),
        harvest(bread1, bakery, "product-01-01"),
        Action("upgrade-production-queue", ts)
            .text("monetization_entry_id", entry())
            .text("world_object_id", bakery),
        Action("spawn", ts)
            .text("world_object_id", chicken)
            .text("world_id", p->worldId())
            .text("home_id", ranch)
            .text("user_id", p->id())
            .text("world_object_model_id", "productproducer-01")
            .text("sub_class", "producer"),
        produce(egg, "producer", "ranchbuilding-01", chicken, "rawproduct-01"),
        instantFinish(egg, chicken),
        harvest(egg, chicken, "rawproduct-01"),
        Action("upgrade-market-slot", ts)
            .text("monetization_entry_id", entry())
            .text("user_id", p->id()),
        Action("move", ts).text("world_object_id", decoration).number("x", 0).number("y", 0),
        Action("upgrade-storage", ts).text("type", "storage-b"),
    };
    Reply r = p->batch(actions);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(Player::codes(r), std::vector<int>(actions.size(), 0)) << r.body;

    Reply user = p->userData();
    // Adds up to 46 spent, so 954 coins remain. The premium actions in the batch cost no ordinary
    // coins.
    EXPECT_EQ(userNumber(user, "coin"),
              1000 - 30 - 1 - 10 - 5);  // bakery, field, decoration, chicken
    // Speed-ups cost ceil(cost x remaining / duration): 1 (60 s build), 2 (300 s bread),
    // 2 (300 s egg); the queue slot (2 - 2) x 3 + 6; the market box 5.
    EXPECT_EQ(userNumber(user, "premium_coin"), 200 - 1 - 2 - 6 - 2 - 5);
    EXPECT_EQ(userNumber(user, "exp"), 10 + 3 + 2);  // launch, bread, egg
    // A loaf takes 3 of crop-01 when it is started, not when it is finished, so the loaf still
    // baking is paid for as well: 20 - 6 = 14.
    EXPECT_EQ(stockOf(user, "crop-01"), 20 - 2 * 3);
    // Two loaves were started but one was harvested; the other is still a job in the bakery.
    EXPECT_EQ(stockOf(user, "product-01-01"), 1);
    EXPECT_EQ(stockOf(user, "rawproduct-01"), 1);
    // Laying the egg costs the hen one feed-01 out of the 6 in stock.
    EXPECT_EQ(stockOf(user, "feed-01"), 6 - 1);
    EXPECT_EQ(stockOf(user, "parts-b-01"), 0);

    Reply after = p->bundle();
    const rapidjson::Value* b = objectById(after, bakery);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(text((*b)["is_launched"]), "1");
    // The queue starts with 2 places, and the bought slot makes it 3.
    EXPECT_EQ(text((*b)["capacity"]), "3");
    // Construction was due at ts + 60 s. Finishing it at once pulls that time back to ts or
    // earlier, and the exact value is left open.
    EXPECT_LE(decimal((*b)["finish_time"]), ts);
    auto jobs = productionsOf(*b);
    ASSERT_EQ(jobs.size(), 1u);
    // The second loaf moved up behind the one finished at once.
    EXPECT_EQ(text((*jobs[0])["production_id"]), bread2);
    // Had it stayed queued behind a full first loaf, it would be due at ts + 600 s. With the first
    // finished at once, it needs just its own 300 s.
    EXPECT_EQ(decimal((*jobs[0])["finish_time"]), ts + 300 * 1000);
    ASSERT_NE(objectById(after, newField), nullptr);
    // No launch action was sent for the field, unlike the bakery: a field counts as launched once
    // it is constructed.
    EXPECT_EQ(text((*objectById(after, newField))["is_launched"]), "1");
    // Built at x = 22 and then moved to 0, so zero has to be accepted as a real coordinate and not
    // taken for a missing value.
    EXPECT_EQ(text((*objectById(after, decoration))["x"]), "0");
    const rapidjson::Value* hen = objectById(after, chicken);
    ASSERT_NE(hen, nullptr);
    EXPECT_EQ(text((*hen)["sub_class"]), "producer");
    EXPECT_EQ(text((*hen)["home_id"]), ranch);
    // The egg was harvested, so the hen is idle again.
    EXPECT_TRUE(productionsOf(*hen).empty());
    EXPECT_EQ(text((*objectsOfModel(after, "storage-b")[0])["capacity"]), "75");
    EXPECT_EQ(text(after.data()["market"]["data"]["capacity"]), "5");
}

// Follows three missions and two requests to different ends, buys from the daily store and claims
// an achievement. Two waits for time or progress are skipped by writing to the database: the end
// of a trashed mission's wait and the count of an achievement.
TEST_F(ServerActions, OrdersRequestsStoreAndAchievementsShowInTheNextBundle) {
    setUser("user_level=6, coin=500, premium_coin=100");
    setStock("crop-01", 20);
    const int64_t ts = nowMs();
    // The number after the underscore matches the position given to the mission, here 0 to 2 and
    // later 4.
    const std::string m1 = newId(p->id()) + "_0";
    const std::string m2 = newId(p->id()) + "_1";
    const std::string m3 = newId(p->id()) + "_2";
    const std::string r1 = p->id() + "_" + newId("r");
    const std::string r2 = p->id() + "_" + newId("r");
    // items goes in as raw JSON because the server expects an array there, not text holding one.
    // The mission as a whole pays 4 coins and 2 experience, the same amounts the collect action
    // names.
    auto mission = [&](const std::string& id, int position) {
        return Action("create-mission", ts)
            .text("mission_holder_model_id", "03")
            .text("mission_id", id)
            .text("world_id", p->worldId())
            .text("reward_ticket", "")
            .number("reward_exp", 2)
            .number("reward_coin", 4)
            .number("position", position)
            .raw("items", R"([{"item_id":"crop-01","quantity":2,"reward_coin":1,"reward_exp":1}])");
    };
    // The price covers the whole request, not one piece: quantity 2 at price 3 brings in 3 coins,
    // not 6.
    auto request = [&](const std::string& id, const std::string& visitor, int price) {
        return Action("create-request", ts)
            .text("request_id", id)
            .text("item_id", "crop-01")
            .number("quantity", 2)
            .number("price", price)
            .text("character_model_id", visitor)
            .text("world_id", p->worldId());
    };
    // A batch of its own, because the database has to be changed between trashing m2 and deleting
    // it. The third mission stays untouched until the next batch, where it is trashed and its wait
    // is bought off.
    Reply made = p->batch({mission(m1, 0), mission(m2, 1), mission(m3, 2),
                           Action("trash-mission", ts)
                               .text("mission_id", m2)
                               .text("trash_end_timestamp", farmsrv::toServerTimeText(ts))});
    EXPECT_EQ(Player::codes(made), (std::vector<int>{0, 0, 0, 0})) << made.body;
    // Its wait (600 s at level 6) is over.
    sql("UPDATE missions SET trash_end_ms=" + std::to_string(ts - 1000) + " WHERE mission_id='" +
        m2 + "'");
    // Each mission ends in its own way: m1 is submitted and then collected, m2 is deleted after
    // its wait, and m3 is trashed and cleared for diamonds. Of the requests, r1 is completed and
    // r2 is deleted. The same daily store position is bought twice on purpose.
    std::vector<Action> actions = {
        Action("submit-mission", ts).text("mission_id", m1).text("user_id", p->id()),
        Action("collect-mission", ts)
            .text("mission_id", m1)
            .text("user_id", p->id())
            .number("coin", 4)
            .number("exp", 2),
        Action("delete-mission", ts).text("mission_id", m2),
        Action("trash-mission", ts)
            .text("mission_id", m3)
            .text("trash_end_timestamp", farmsrv::toServerTimeText(ts)),
        Action("instant-trash-mission", ts)
            .text("monetization_entry_id", newId(p->id()))
            .text("mission_id", m3),
        request(r1, "npc_a", 3),
        Action("complete-request", ts).text("request_id", r1),
        request(r2, "npc_b", 3),
        Action("delete-request", ts).text("request_id", r2),
        Action("consume-dailystore", ts).number("position", 0),
        Action("consume-dailystore", ts).number("position", 0),
    };
    Reply r = p->batch(actions);
    ASSERT_EQ(r.status, 200) << r.body;
    // Every action but the last is expected to succeed, so the list starts as zeros and just the
    // repeated purchase is overwritten.
    std::vector<int> expected(actions.size(), 0);
    expected.back() = 409;  // sold already
    EXPECT_EQ(Player::codes(r), expected) << r.body;

    Reply user = p->userData();
    // Gives 495. The daily store's 12 coins are taken once, since the refused second purchase must
    // not charge again.
    EXPECT_EQ(userNumber(user, "coin"), 500 + 4 + 3 - 12);  // truck, visitor, daily store
    EXPECT_EQ(userNumber(user, "exp"), 2 + 5);              // truck, visitor
    EXPECT_EQ(userNumber(user, "premium_coin"), 100 - 3);   // the level's instant trash
    // The submitted mission and the completed request take 2 each, which leaves 16. The request
    // that was deleted takes nothing.
    EXPECT_EQ(stockOf(user, "crop-01"), 20 - 2 - 2);
    // One sale delivers 5 of crop-02; a second sale slipping through would show here as 10.
    EXPECT_EQ(stockOf(user, "crop-02"), 5);
    EXPECT_EQ(text(user.data()["achievements"]["achievement-01"]["count"]), "1");
    EXPECT_EQ(text(user.data()["achievements"]["achievement-02"]["count"]), "1");
    Reply after = p->bundle();
    // Missions and requests arrive as JSON objects, not arrays, hence MemberCount() in place of
    // Size().
    EXPECT_EQ(after.data()["world"]["data"]["missions"].MemberCount(), 0u);
    EXPECT_EQ(after.data()["world"]["data"]["requests"].MemberCount(), 0u);
    Reply npc = client->get("/bundle/world-visit/market/daily-store/1/npc_randy/" + p->id());
    EXPECT_FALSE(npc.data()["daily-store"]["data"][0]["available"].GetBool());

    // A mission and a request that stay are sent back with their members.
    r = p->batch(
        {mission(newId(p->id()) + "_4", 4), request(p->id() + "_" + newId("r"), "npc_c", 3)});
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 0}));
    after = p->bundle();
    const rapidjson::Value& missions = after.data()["world"]["data"]["missions"];
    // Stops the test when nothing came back, since MemberBegin() of an empty object must not be
    // dereferenced.
    ASSERT_EQ(missions.MemberCount(), 1u);
    EXPECT_EQ(text(missions.MemberBegin()->value["position"]), "4");
    EXPECT_EQ(text(missions.MemberBegin()->value["items"][0]["quantity"]), "2");
    const rapidjson::Value& requests = after.data()["world"]["data"]["requests"];
    ASSERT_EQ(requests.MemberCount(), 1u);
    EXPECT_EQ(text(requests.MemberBegin()->value["character_model_id"]), "npc_c");

    // Puts the progress at the first tier's target without completing five tasks through the
    // server.
    sql("UPDATE achievements SET count=5 WHERE user_id='" + p->id() +
        "' AND achievement_id='achievement-01'");
    r = p->batch({Action("claim-achievement").text("achievement_model_id", "achievement-01-1"),
                  Action("claim-achievement").text("achievement_model_id", "achievement-01-1")});
    // The id ends in the tier, here 1. The first claim raises the achievement to tier 2, so the
    // second one names a tier that is no longer current.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 409}));  // the tier has moved on
    user = p->userData();
    // The claim adds 10 experience to the 7 earned above, and 2 diamonds to the 97 left after the
    // instant trash.
    EXPECT_EQ(userNumber(user, "exp"), 7 + 10);
    EXPECT_EQ(userNumber(user, "premium_coin"), 97 + 2);
    EXPECT_EQ(text(user.data()["achievements"]["achievement-01"]["tier"]), "2");
    // The count starts again from 0 for the new tier; the 5 are not carried over.
    EXPECT_EQ(text(user.data()["achievements"]["achievement-01"]["count"]), "0");
}

// Puts one faulty action after another into a single batch, each with the code it must get, and
// ends with a valid rename. The codes show the refusals, and the state read afterwards shows that
// they left no trace.
TEST_F(ServerActions, RefusedActionsChangeNothingAndTheBatchGoesOn) {
    Player q(*client, newAccountId());
    ASSERT_TRUE(q.registerAndLogin());
    Reply before = p->bundle();
    auto fields = objectsOfModel(before, "productionbuilding-farm");
    const std::string field = text((*fields[0])["world_object_id"]);
    // A real job that is ready to harvest, so the case that asks for another item can fail just
    // because of the item.
    const std::string ripe = text((*productionsOf(*fields[0])[0])["production_id"]);
    const std::string silo = text((*objectsOfModel(before, "storage-b")[0])["world_object_id"]);
    const std::string barn = text((*objectsOfModel(before, "storage-a")[0])["world_object_id"]);
    const int64_t ts = nowMs();
    struct Case {
        // Printed when the code differs, as the position in the batch alone would say little.
        const char* what;
        Action action;
        int code;
    };
    // The codes fall into groups: 400 for a malformed action or one that contradicts itself, 403
    // for another player's world, 404 for a job or tier that does not exist, and 409 for a
    // well-formed action that the current state rules out, such as a second ranch or 999 items
    // with 30 diamonds. Most cases stay close to an action that would work and spoil one detail,
    // so the code can be traced to that detail. A new case needs nothing beyond an entry here.
    std::vector<Case> cases = {
        {"another player's world",
         Action("produce", ts)
             .text("production_id", newId(p->id()))
             .text("sub_class", "production_building")
             .text("world_object_model_id", "productionbuilding-farm")
             .text("world_object_id", field)
             .text("item_id", "crop-01")
             .text("world_id", q.worldId())
             .text("user_id", q.id()),
         403},
        {"unknown job",
         Action("harvest", ts)
             .text("production_id", "nope")
             .text("world_object_id", field)
             .text("item_id", "crop-01"),
         404},
        {"another item",
         Action("harvest", ts)
             .text("production_id", ripe)
             .text("world_object_id", field)
             .text("item_id", "crop-02"),
         400},
        {"beyond the allowed number",
         Action("construct", ts)
             .text("world_object_id", p->id() + "-ranchbuilding-01.2")
             .number("x", 40)
             .number("y", 40)
             .text("finish_time", kZeroTime)
             .text("world_object_model_id", "ranchbuilding-01")
             .text("world_id", p->worldId())
             .text("user_id", p->id())
             .text("sub_class", "ranch_building"),
         409},
        {"an id of another player",
         Action("construct", ts)
             .text("world_object_id", q.id() + "-decoration-001.1")
             .number("x", 40)
             .number("y", 40)
             .text("finish_time", kZeroTime)
             .text("world_object_model_id", "decoration-001")
             .text("world_id", p->worldId())
             .text("user_id", p->id())
             .text("sub_class", "decoration"),
         400},
        {"text where a number goes",
         Action("move", ts).text("world_object_id", silo).text("x", "5").number("y", 5), 400},
        {"a number where decimal text goes",
         Action("rotate", ts)
             .text("world_object_id", barn)
             .text("sub_class", "storage")
             .number("rotate", 1),
         400},
        {"unknown type", Action("fly", ts), 400},
        {"defined but unused", Action("complete-transition", ts).text("market_transition_id", "x"),
         400},
        {"register inside a batch", Action("register", ts).text("user_id", p->id()), 400},
        {"no valid timestamp", Action("paint", -1).decimal("exp", 1), 400},
        {"a timestamp an hour ahead", Action("paint", ts + 3600 * 1000).decimal("exp", 1), 400},
        {"too few diamonds",
         Action("instant-buy", ts)
             .text("monetization_entry_id", newId(p->id()))
             .text("item_id", "supply-01-a")
             .number("quantity", 999),
         409},
        {"unknown achievement tier",
         Action("claim-achievement", ts).text("achievement_model_id", "achievement-99-1"), 404},
        {"the wrong tool",
         Action("destruct", ts)
             .text("destruction_id", newId(p->id()))
             .text("object_id", "obstacle-01-a.12,40")
             .text("type", "obstacle")
             .text("item_id", "supply-01-b")
             .text("world_id", p->worldId())
             .text("world_object_model_id", "obstacle-01-a"),
         400},
    };
    std::vector<Action> actions;
    std::vector<int> expected;
    // Fills both lists in step, so codes[i], expected[i] and cases[i] describe the same action.
    for (const Case& c : cases) {
        actions.push_back(c.action);
        expected.push_back(c.code);
    }
    // Placed last so that it can succeed only if the batch was carried on past every refusal
    // before it.
    actions.push_back(Action("rename", ts).text("name", "Still Applied"));
    expected.push_back(0);
    Reply r = p->batch(actions);
    ASSERT_EQ(r.status, 200) << r.body;
    std::vector<int> codes = Player::codes(r);
    // Has to hold before the loop, which indexes codes by the number of cases.
    ASSERT_EQ(codes.size(), expected.size()) << r.body;
    // Runs over cases and not over expected, which is one longer: the closing rename has no label
    // and is checked on its own below.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(codes[i], expected[i]) << cases[i].what;
    }
    EXPECT_EQ(codes.back(), 0);

    Reply user = p->userData();
    EXPECT_EQ(text(user.data()["user"]["name"]), "Still Applied");
    // Still the starting 100 coins, and 30 diamonds below, so neither the refused buildings nor
    // the oversized purchase charged anything.
    EXPECT_EQ(userNumber(user, "coin"), 100);
    EXPECT_EQ(userNumber(user, "premium_coin"), 30);
    // The one tool from the start is still there: nothing was bought, and the refused clearing did
    // not use it up.
    EXPECT_EQ(stockOf(user, "supply-01-a"), 1);
    Reply after = p->bundle();
    // The ripe job is still waiting: the harvest naming another item did not remove it, and the
    // refused produce added none beside it.
    EXPECT_EQ(productionsOf(*objectById(after, field)).size(), 1u);
    // Compared with the earlier bundle and not with a fixed number, so the test does not depend on
    // where a new farm places its silo.
    EXPECT_EQ(text((*objectById(after, silo))["x"]), text((*objectById(before, silo))["x"]));
    EXPECT_EQ(after.data()["world"]["data"]["destructions"].Size(), 0u);
}

}  // namespace
}  // namespace servertest
