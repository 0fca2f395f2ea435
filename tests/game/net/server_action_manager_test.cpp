/*
 * Checks the JSON text that ServerActionManager writes for player actions, and when that text
 * moves on to the SendActionManager queue. A table pairs an insert call with the exact parameters
 * it must write, and one loop runs through it with a reset between rows. The other tests cover the
 * separate transition batch, escaping, joining, rotations held until a push, and the timed pushes.
 * Both managers are singletons, so inserted actions pile up until a push or setData clears them.
 */
#include "game/net/server_action_manager.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/player/world_object_data.h"
#include "game/net/send_action_manager.h"
#include "tests/game/net/net_fixture.h"

namespace {

using nettest::kNowMs;

ServerActionManager* actions() { return ServerActionManager::getInstance(); }
SendActionManager* queue() { return SendActionManager::getInstance(); }

std::string batchText() {
    const StringBuilder& batch = actions()->getGeneralBatch();
    return std::string(batch.getData(), batch.getSize());
}

// {"type":type,"parameters":{"timestamp":now[,parameters]}}
std::string action(const std::string& type, const std::string& parameters) {
    // The comma belongs to the optional part: with no parameters the object closes right after the
    // timestamp, as drop-item needs. The stamp is compared digit for digit, so the manager's clock
    // has to read exactly kNowMs while a test inserts.
    return R"({"type":")" + type + R"(","parameters":{"timestamp":)" + std::to_string(kNowMs) +
           (parameters.empty() ? "" : "," + parameters) + "}}";
}

WorldObjectData record(const std::string& id, int x, int y, const std::string& modelId,
                       const std::string& subClass) {
    WorldObjectData data;
    data.world_object_id = id;
    data.x = x;
    data.y = y;
    data.world_id = "u1-farm";
    data.world_object_model_id = modelId;
    data.sub_class = subClass;
    return data;
}

// One row of the table: insert makes a single call on the manager, and parameters is the text
// expected from it, without a leading comma because action() adds one. A type may have more than
// one row, as construct does.
struct ActionCase {
    const char* type;
    std::function<void(ServerActionManager*)> insert;
    const char* parameters;  // after "timestamp"
};

// Built once, on first use. The records are static too because the lambdas name them without a
// capture and pass their addresses, so they must live as long as the rows.
const std::vector<ActionCase>& catalogue() {
    static const WorldObjectData machine = record("u1-productionbuilding-01.1", 10, 20,
                                                  "productionbuilding-01", "production_building");
    static const WorldObjectData field = record("u1-productionbuilding-farm.5", 3, 4,
                                                "productionbuilding-farm", "production_building");
    static const WorldObjectData animal = record("u1-animal-01.1", 0, 0, "animal-01", "producer");
    static const std::vector<ActionCase> cases = {
        {"produce",
         [](ServerActionManager* m) {
             m->insertProduceAction("u1-p1", "production_building", "productionbuilding-01",
                                    "u1-productionbuilding-01.1", "product-01-01", "u1-farm", "u1");
         },
         R"("production_id":"u1-p1","sub_class":"production_building",)"
         R"("world_object_model_id":"productionbuilding-01",)"
         R"("world_object_id":"u1-productionbuilding-01.1","item_id":"product-01-01",)"
         R"("world_id":"u1-farm","user_id":"u1")"},
        {"harvest",
         [](ServerActionManager* m) {
             m->insertHarvestAction("u1-p1", "u1-productionbuilding-farm.5", "crop-01");
         },
         R"("production_id":"u1-p1","world_object_id":"u1-productionbuilding-farm.5",)"
         R"("item_id":"crop-01")"},
        {"move",
         [](ServerActionManager* m) {
             // The world id is passed first but is absent from the expected parameters. The
             // negative y shows that the sign is kept and that coordinates go out as plain
             // numbers, not as quoted text.
             m->insertMoveAction("u1-farm", "u1-decoration-001.2", 12, -3);
         },
         R"("world_object_id":"u1-decoration-001.2","x":12,"y":-3)"},
        {"launch",
         [](ServerActionManager* m) {
             m->insertLaunchAction("u1-productionbuilding-01.1", "u1", "productionbuilding-01",
                                   "production_building");
         },
         R"("world_object_id":"u1-productionbuilding-01.1","sub_class":"production_building",)"
         R"("user_id":"u1","world_object_model_id":"productionbuilding-01")"},
        {"submit-mission",
         [](ServerActionManager* m) { m->insertSubmitMissionAction("m1_3", "u1"); },
         R"("mission_id":"m1_3","user_id":"u1")"},
        {"collect-mission",
         [](ServerActionManager* m) { m->insertCollectMissionAction("m1_3", "u1", 120, 15); },
         R"("mission_id":"m1_3","user_id":"u1","coin":120,"exp":15)"},
        {"trash-mission",
         [](ServerActionManager* m) { m->insertTrashMissionAction("m1_3", "2017-05-03 14:07:09"); },
         R"("mission_id":"m1_3","trash_end_timestamp":"2017-05-03 14:07:09")"},
        {"delete-mission", [](ServerActionManager* m) { m->insertDeleteMissionAction("m1_3"); },
         R"("mission_id":"m1_3")"},
        {"level-up", [](ServerActionManager* m) { m->insertLevelUpAction("u1"); },
         R"("user_id":"u1")"},
        {"destruct",
         [](ServerActionManager* m) {
             // The parameters hold a "type" of their own, obstacle, which no argument supplies.
             // The comma in stone-01.4,7 is part of the id and stays inside the quotes.
             m->insertDestructAction("u1-d1", "stone-01.4,7", "tool-01", "u1-farm", "stone-01");
         },
         R"("destruction_id":"u1-d1","object_id":"stone-01.4,7","type":"obstacle",)"
         R"("item_id":"tool-01","world_id":"u1-farm","world_object_model_id":"stone-01")"},
        {"drop-item", [](ServerActionManager* m) { m->insertDropItemAction(); }, ""},
        {"upgrade-storage",
         [](ServerActionManager* m) { m->insertUpgradeStorageAction("storage-a"); },
         R"("type":"storage-a")"},
        {"upgrade-production-queue",
         [](ServerActionManager* m) {
             m->insertUpgradeProQueueAction("u1-e1", "u1-productionbuilding-01.1");
         },
         R"("monetization_entry_id":"u1-e1","world_object_id":"u1-productionbuilding-01.1")"},
        {"instant-buy",
         [](ServerActionManager* m) { m->insertInstantBuyAction("u1-e1", "crop-02", 3); },
         R"("monetization_entry_id":"u1-e1","item_id":"crop-02","quantity":3)"},
        {"instant-finish",
         [](ServerActionManager* m) {
             // The completion time goes in as a 64-bit number and comes out as quoted text. The
             // help request id is the last argument, yet it stands before completed in the output.
             m->insertInstantFinishAction("u1-e1", "u1-p1", "u1-productionbuilding-01.1",
                                          1493791000000ULL, "u1-h1");
         },
         R"("monetization_entry_id":"u1-e1","production_id":"u1-p1","help_request_id":"u1-h1",)"
         R"("completed":"1493791000000","world_object_id":"u1-productionbuilding-01.1")"},
        {"instant-post-transition-ad",
         [](ServerActionManager* m) { m->insertInstantPostTransAdAction("u1-e1", "u1-s1"); },
         R"("monetization_entry_id":"u1-e1","market_transition_id":"u1-s1")"},
        {"instant-trash-mission",
         [](ServerActionManager* m) { m->insertInstantTrashMissionAction("u1-e1", "m1_3"); },
         R"("monetization_entry_id":"u1-e1","mission_id":"m1_3")"},
        {"upgrade-market-slot",
         [](ServerActionManager* m) { m->insertUpgradeMarketSlot("u1-e1", "u1"); },
         R"("monetization_entry_id":"u1-e1","user_id":"u1")"},
        {"instant-construct",
         [](ServerActionManager* m) {
             m->insertInstantConstructionAction("u1-e1", "u1-productionbuilding-01.1", "");
         },
         R"("monetization_entry_id":"u1-e1","help_request_id":"",)"
         R"("world_object_id":"u1-productionbuilding-01.1")"},
        {"create-request",
         [](ServerActionManager* m) {
             // Quantity comes before price here, 4 then 36, while insertPostTransitionAction takes
             // the price first, 30 then 5. Both are plain numbers, so a swapped call still
             // compiles; the unequal values let the comparison catch it.
             m->insertCreateRequestAction("u1_r1", "crop-01", 4, 36, "npc_a", "u1-farm");
         },
         R"("request_id":"u1_r1","item_id":"crop-01","quantity":4,"price":36,)"
         R"("character_model_id":"npc_a","world_id":"u1-farm")"},
        {"complete-request",
         [](ServerActionManager* m) { m->insertCompleteRequestAction("u1_r1"); },
         R"("request_id":"u1_r1")"},
        {"delete-request", [](ServerActionManager* m) { m->insertDeleteRequestAction("u1_r1"); },
         R"("request_id":"u1_r1")"},
        {"consume-dailystore", [](ServerActionManager* m) { m->insertConsumeDailyStoreAction(2); },
         R"("position":2)"},
        {"post-transition",
         [](ServerActionManager* m) {
             m->insertPostTransitionAction("u1-s1", "crop-01", 30, 5, 1, "u1-market-1", "u1");
         },
         R"("market_transition_id":"u1-s1","item_id":"crop-01","price":30,"quantity":5,)"
         R"("position":1,"market_id":"u1-market-1","seller_user_id":"u1")"},
        {"post-transition-ad",
         [](ServerActionManager* m) { m->insertPostTransitionAdAction("u1-s1"); },
         R"("market_transition_id":"u1-s1")"},
        {"collect-transition",
         [](ServerActionManager* m) { m->insertCollectTransitionAction("u1-s1"); },
         R"("market_transition_id":"u1-s1")"},
        {"claim-achievement",
         [](ServerActionManager* m) { m->insertClaimAchievementAction("achievement-05-2"); },
         R"("achievement_model_id":"achievement-05-2")"},
        {"paint", [](ServerActionManager* m) { m->insertPaintAction(1); }, R"("exp":"1")"},
        {"follow", [](ServerActionManager* m) { m->insertFollowAction("f9"); },
         R"("followed_by":"f9")"},
        {"unfollow", [](ServerActionManager* m) { m->insertUnFollowAction("f9"); },
         R"("followed_by":"f9")"},
        {"update-sns-arn",
         [](ServerActionManager* m) { m->insertAWSNSNARNAction("arn:aws:sns:eu:1:endpoint/x"); },
         R"("arn":"arn:aws:sns:eu:1:endpoint/x")"},
        {"construct",
         [](ServerActionManager* m) {
             // One hour after the fixed time: kNowMs plus 3600000 ms reads 15:07:09, so kNowMs
             // itself reads 14:07:09 in the zone of the text. The next row passes 0 and expects
             // 08:00:00 on the first day of 1970, which puts that zone eight hours ahead of UTC.
             m->insertConstructAction(&machine, static_cast<long long>(kNowMs) + 3600000);
         },
         R"("world_object_id":"u1-productionbuilding-01.1","x":10,"y":20,)"
         R"("finish_time":"2017-05-03 15:07:09","world_object_model_id":"productionbuilding-01",)"
         R"("world_id":"u1-farm","user_id":"u1","sub_class":"production_building")"},
        {"construct", [](ServerActionManager* m) { m->insertConstructAction(&field, 0); },
         R"("world_object_id":"u1-productionbuilding-farm.5","x":3,"y":4,)"
         R"("finish_time":"1970-01-01 08:00:00","world_object_model_id":"productionbuilding-farm",)"
         R"("world_id":"u1-farm","user_id":"u1","sub_class":"production_building")"},
        {"spawn",
         [](ServerActionManager* m) { m->insertSpawnAction(&animal, "u1-ranchbuilding-01.1"); },
         R"("world_object_id":"u1-animal-01.1","world_id":"u1-farm",)"
         R"("home_id":"u1-ranchbuilding-01.1","user_id":"u1","world_object_model_id":"animal-01",)"
         R"("sub_class":"producer")"},
        {"rename", [](ServerActionManager* m) { m->insertRenameAction("Green Acres"); },
         R"("name":"Green Acres")"},
        {"create-mission",
         [](ServerActionManager* m) {
             // The mission takes experience before coins, 25 then 140, but an item takes coins
             // before experience: {"crop-01", 2, 10, 1} means quantity 2, 10 coins, 1 experience.
             // Two items are needed to show the comma between array entries.
             m->insertCreateMissionAction("03", "m1_3", "u1-farm", "", 25, 140, 3,
                                          {{"crop-01", 2, 10, 1}, {"product-01-01", 1, 40, 5}});
         },
         R"("mission_holder_model_id":"03","mission_id":"m1_3","world_id":"u1-farm",)"
         R"("reward_ticket":"","reward_exp":25,"reward_coin":140,"position":3,"items":[)"
         R"({"item_id":"crop-01","quantity":2,"reward_coin":10,"reward_exp":1},)"
         R"({"item_id":"product-01-01","quantity":1,"reward_coin":40,"reward_exp":5}])"},
    };
    return cases;
}

class ServerActionManagerTest : public nettest::NetTest {};

TEST_F(ServerActionManagerTest, EveryActionTypeWritesItsParametersInOrder) {
    for (const ActionCase& c : catalogue()) {
        SCOPED_TRACE(c.type);
        // Each row must start with an empty batch. Without this reset the second text would follow
        // the first and a comma, and the comparison would fail from then on.
        actions()->setData(3);
        c.insert(actions());
        const std::string written = batchText();
        EXPECT_EQ(written, action(c.type, c.parameters));
        // Equality alone would accept a mistake made in both texts, such as the same missing brace
        // in the table and in the writer. Parsing the written text on its own rules that out.
        rapidjson::Document parsed;
        parsed.Parse(written.c_str(), written.size());
        EXPECT_FALSE(parsed.HasParseError());
    }
}

TEST_F(ServerActionManagerTest, TheTransitionActionGoesIntoTheTransitionBatch) {
    actions()->insertCompleteTransitionAction("u1-s1", "u2");
    const StringBuilder& transition = actions()->getTransitionBatch();
    EXPECT_EQ(
        std::string(transition.getData(), transition.getSize()),
        action("complete-transition", R"("market_transition_id":"u1-s1","buyer_user_id":"u2")"));
    // The transition batch has its own push, so an action that also landed in the general batch
    // would be sent twice.
    EXPECT_EQ(batchText(), "");
}

TEST_F(ServerActionManagerTest, TextValuesAreEscapedSoTheBatchStaysValidJson) {
    // Mixes characters that JSON must escape (quotes, backslash, newline) with ones that pass
    // unchanged: the apostrophe and the two UTF-8 bytes of one accented letter.
    const std::string name = "Tom's \"Best\" \\ Farm \xC3\xBC\n";
    actions()->insertRenameAction(name);
    actions()->insertHarvestAction("p\"1", "obj\\1", "crop-01");
    // A raw literal does not interpret \xC3, so the two bytes sit in an ordinary literal between
    // raw ones. In the raw parts, \" and \n are the two-character escapes that the batch must
    // contain.
    EXPECT_EQ(
        batchText(),
        action("rename", R"("name":"Tom's \"Best\" \\ Farm )"
                         "\xC3\xBC"
                         R"(\n")") +
            "," +
            action("harvest",
                   R"("production_id":"p\"1","world_object_id":"obj\\1","item_id":"crop-01")"));

    // A batch is a bare list joined by commas, which is no JSON document by itself, so the
    // brackets are added before parsing.
    const std::string json = "[" + batchText() + "]";
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError());
    ASSERT_TRUE(parsed.IsArray());
    ASSERT_EQ(parsed.Size(), 2u);
    EXPECT_EQ(parsed[0]["parameters"]["name"].GetString(), name);
    EXPECT_STREQ(parsed[1]["parameters"]["production_id"].GetString(), "p\"1");
}

TEST_F(ServerActionManagerTest, ActionsOfOneBatchJoinWithOneCommaAndNoBrackets) {
    actions()->insertLevelUpAction("u1");
    actions()->insertPaintAction(1);
    EXPECT_EQ(batchText(),
              action("level-up", R"("user_id":"u1")") + "," + action("paint", R"("exp":"1")"));
}

// An update can reach an interval with no action inserted, so both pushes have to accept an empty
// batch.
TEST_F(ServerActionManagerTest, APushWithNothingWrittenQueuesNothing) {
    actions()->pushGeneralAction();
    actions()->pushTransitionAction();
    EXPECT_EQ(queue()->getQueueLength(), 0u);
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

TEST_F(ServerActionManagerTest, RotationsCloseTheBatchOncePerObjectWithTheLastValueInIdOrder) {
    nettest::LocalGameServer& server =
        startServer([](const nettest::ServerRequest& request, size_t) {
            return nettest::ServerReply::answer(
                200, nettest::answerAllActions(nettest::parsePostedBatch(request.body)));
        });
    // The ranch is turned to 1, 0 and 1, the decoration to 0, with a level-up in between.
    // Rotations are written at the push with the last value per object, so four calls give two
    // rotate actions, and both follow the level-up.
    actions()->insertRotateAction("u1-ranchbuilding-01.1", "ranch_building", 1);
    actions()->insertLevelUpAction("u1");
    actions()->insertRotateAction("u1-ranchbuilding-01.1", "ranch_building", 0);
    actions()->insertRotateAction("u1-decoration-001.1", "decoration", 0);
    actions()->insertRotateAction("u1-ranchbuilding-01.1", "ranch_building", 1);
    actions()->pushGeneralAction();
    actions()->pushGeneralAction();  // the rotations are gone with the first push
    EXPECT_EQ(queue()->getQueueLength(), 1u);
    step();

    ASSERT_EQ(server.requestCount(), 1u);
    nettest::PostedBatch posted = nettest::parsePostedBatch(server.received()[0].body);
    ASSERT_TRUE(posted.valid);
    const std::string stamp = R"({"timestamp":)" + std::to_string(kNowMs);
    EXPECT_EQ(posted.actionTypes, (std::vector<std::string>{"level-up", "rotate", "rotate"}));
    ASSERT_EQ(posted.actionParameters.size(), 3u);
    // Comparing the raw text checks field order as well as values. The decoration comes first
    // although it was inserted after the ranch, because "u1-decoration" sorts before
    // "u1-ranchbuilding".
    EXPECT_EQ(posted.actionParameters[1],
              stamp + R"(,"world_object_id":"u1-decoration-001.1","sub_class":"decoration",)"
                      R"("rotate":"0"})");
    EXPECT_EQ(posted.actionParameters[2],
              stamp + R"(,"world_object_id":"u1-ranchbuilding-01.1","sub_class":"ranch_building",)"
                      R"("rotate":"1"})");
}

TEST_F(ServerActionManagerTest, SetDataDropsEveryActionNotPushedYet) {
    actions()->insertLevelUpAction("u1");
    actions()->insertCompleteTransitionAction("u1-s1", "u2");
    // A rotation waits outside both batches until the push, so it needs its own check: one left
    // behind by setData would surface in the next general batch.
    actions()->insertRotateAction("u1-decoration-001.1", "decoration", 1);
    actions()->setData(3);
    actions()->pushGeneralAction();
    actions()->pushTransitionAction();
    EXPECT_EQ(queue()->getQueueLength(), 0u);
}

TEST_F(ServerActionManagerTest, EachBatchIsPushedOnItsOwnInterval) {
    // The argument is the general interval in seconds; the transition batch keeps its own interval
    // of 2 seconds.
    actions()->setData(5);
    actions()->insertLevelUpAction("u1");
    actions()->insertCompleteTransitionAction("u1-s1", "u2");

    actions()->update(1.5f);
    EXPECT_EQ(queue()->getQueueLength(), 0u);
    actions()->update(0.5f);  // 2 s: the transition batch
    EXPECT_EQ(queue()->getQueueLength(), 1u);
    EXPECT_EQ(actions()->getTransitionBatch().getSize(), 0);
    EXPECT_GT(actions()->getGeneralBatch().getSize(), 0);
    // Now at 4.5 s. The transition batch has been empty since 2 s, so it can add nothing, and the
    // general batch is half a second short. The steps are multiples of one half, which floats hold
    // exactly, so the sums meet 2 and 5 without rounding.
    actions()->update(2.5f);
    EXPECT_EQ(queue()->getQueueLength(), 1u);
    actions()->update(0.5f);  // 5 s: the general batch
    EXPECT_EQ(queue()->getQueueLength(), 2u);
    EXPECT_EQ(actions()->getGeneralBatch().getSize(), 0);
}

}  // namespace
