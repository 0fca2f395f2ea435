/*
 * Drives the MQTT publish calls and compares topic, QoS and JSON text with literal strings, so a
 * change in key order or in number versus string form fails a test. Some commands go straight to
 * the recording manager; others wait in the SendActionManager queue until sendQueued() pulls them
 * out, which expects exactly one entry. The queue, the server clock and the player data are
 * singletons, so a test that sends several queued commands resets the queue and clears the
 * recorded list in between. The last test installs a recording platform bridge and checks the
 * analytics calls that follow help commands.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>

#include "engine/platform/platform_bridge.h"
#include "engine/platform/recording_platform_bridge.h"
#include "game/data/orders/sale_order.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "tests/game/net/mqtt_command_fixture.h"

namespace {
// The player id is part of the topic, so it has to agree with the user id that the commands carry.
constexpr const char* kRequest = "private/command/U1/server/request";

// Loads the player whose name and level the mark-help case expects. The quotes in the name show
// whether the command escapes it, and user_level is the string "7" here while the command must
// carry the number 7.
void setPlayer() {
    rapidjson::Document user;
    user.Parse(R"({"user_id":"U1","name":"Sunny \"Acres\"","user_level":"7"})");
    UserDataManager::getInstance()->setUserData(user, UserDataManager::PLAYER);
}

class MqttPublishersTest : public MqttCommandTest {
protected:
    // A queued command reaches the broker only in its turn, with QoS 2.
    RecordingMQTTManager::Publication sendQueued() {
        SendActionManager* queue = SendActionManager::getInstance();
        EXPECT_EQ(queue->getQueueLength(), 1u);
        queue->sendAction();
        EXPECT_EQ(_manager->published.size(), 1u);
        // ASSERT macros cannot be used in a function that returns a value, so an empty list is
        // handled by hand; back() on it would be undefined.
        if (_manager->published.empty()) return {};
        EXPECT_EQ(_manager->published.back().qos, 2);
        return _manager->published.back();
    }
};

TEST_F(MqttPublishersTest, DirectGuildCommandsGoOutAtOnceWithTheirQos) {
    // Runs before the commands are created: the test sets no guild id itself, yet the expected
    // payloads carry G1.
    joinGuild(4);
    auto message = MQTTCommand::createForGuildMessage();
    message->setUserId(kPlayer);
    auto* text = message->getPayloadAs<GuildMessageCommandPayload>();
    // The quotes and the line break must come out escaped, which the raw strings below spell as \"
    // and \n.
    text->content = "hi \"all\"\n";
    text->author_name = "Sunny";
    text->author_role = 1;
    text->author_level = 7;
    // This value does not fit in 32 bits, so finding all its digits in the JSON shows that the
    // time is not cut on the way.
    text->created = 1700000000123;
    _manager->publishGuildMessage(*message);

    auto help = MQTTCommand::createForHelp();
    help->setUserId(kPlayer);
    // author_name and created stay unset, and the payload must still write them, as "" and 0.
    auto* fields = help->getPayloadAs<GuildHelpCommandPayload>();
    fields->author_role = 1;
    fields->author_level = 1;
    fields->author_user_id = "U2";
    fields->help_request_id = "H1";
    fields->world_object_id = "M1";
    fields->world_object_model_id = "mill";
    _manager->publishGuildHelp(*help);
    _manager->joinGuild();

    // Stops the test on a wrong count, since the indexes below would read past the end of a
    // shorter list.
    ASSERT_EQ(_manager->published.size(), 3u);
    EXPECT_EQ(_manager->published[0].topic, kRequest);
    // The chat message and the help use QoS 0, at most once in MQTT terms, while the join request
    // at index 2 uses QoS 2, exactly once.
    EXPECT_EQ(_manager->published[0].qos, 0);
    EXPECT_EQ(_manager->published[0].message,
              R"({"type":"guild-message","user_id":"U1","payload":{"content":"hi \"all\"\n",)"
              R"("author_name":"Sunny","author_role":1,"author_level":7,"guild_id":"G1",)"
              R"("created":1700000000123}})");
    EXPECT_EQ(_manager->published[1].qos, 0);
    EXPECT_EQ(_manager->published[1].message,
              R"({"type":"help","user_id":"U1","payload":{"author_name":"","author_role":1,)"
              R"("author_level":1,"guild_id":"G1","author_user_id":"U2","help_request_id":"H1",)"
              R"("world_object_id":"M1","world_object_model_id":"mill","created":0}})");
    EXPECT_EQ(_manager->published[2].qos, 2);
    EXPECT_EQ(_manager->published[2].message,
              R"({"type":"join-guild","user_id":"U1","payload":{"user_id":"U1"}})");
}

// Each entry point of the action catalogue fills its command as the player
// and queues it behind the player's actions.
TEST_F(MqttPublishersTest, CatalogueEntryPointsQueueTheirCommands) {
    setPlayer();
    // The two timed prefixes below stop after 17000000, the first 8 of 13 digits, so a time up to
    // 99999 ms later still matches.
    ServerTimeManager::getInstance()->setServerTime(1700000000000ULL);
    joinGuild(4);
    ServerActionManager* actions = ServerActionManager::getInstance();
    // The order's numbers are written as JSON strings, so a price of 55 becomes "55", whereas the
    // role and level in the mark-help case stay plain numbers.
    SaleOrder order;
    order.market_transition_id = "T1";
    order.item_id = "wheat";
    order.quantity = 10;
    order.price = 55;
    order.position = 2;
    order.market_id = "U1-market-1";
    order.seller_user_id = "U1";
    ProductionData job;
    job.production_id = "P1";

    struct Case {
        const char* name;
        std::function<void()> call;
        std::string expectedPrefix;
    };
    // The lambdas capture order, job and actions by reference, so these must stay alive until the
    // loop below has made the calls.
    const std::vector<Case> cases = {
        {"post", [&] { actions->insertMQTTPostTransactionAction(&order); },
         R"({"type":"post-transaction","user_id":"U1","payload":{"market_transaction_id":"T1",)"
         R"("item_id":"wheat","price":"55","quantity":"10","position":"2",)"
         R"("market_id":"U1-market-1","seller_user_id":"U1"}})"},
        {"advert", [&] { actions->insertMQTTPostTransactionAdAction("T1", 1); },
         R"({"type":"post-transaction-ad","user_id":"U1","payload":{"market_transaction_id":"T1",)"
         R"("timestamp":"17000000)"},
        {"delete", [&] { actions->insertMQTTDeleteTransactionAction("T1"); },
         R"({"type":"delete-transaction","user_id":"U1","payload":{"market_transaction_id":"T1"}})"},
        {"collect", [&] { actions->insertMQTTCollectTransactionAction("T1"); },
         R"({"type":"collect-transaction","user_id":"U1","payload":{"market_transaction_id":"T1"}})"},
        {"complete", [&] { actions->insertMQTTCompleteTransactionAction("T1", "U1"); },
         R"({"type":"complete-transaction","user_id":"U1","payload":{"market_transaction_id":"T1",)"
         R"("buyer_user_id":"U1"}})"},
        {"mark-help",
         [&] {
             // A null job stands next to P1, and the expected production_ids is just ["P1"], so
             // null entries have to be skipped.
             actions->insertMQTTMarkHelpAction(MHCommandPayload::PRODUCTION, "H1", "M1", "mill",
                                               {&job, nullptr});
         },
         R"({"type":"mark-help","user_id":"U1","payload":{"help_request_id":"H1",)"
         R"("type":"production","world_object_id":"M1","world_object_model_id":"mill",)"
         R"("author_name":"Sunny \"Acres\"","author_role":1,"author_level":7,"guild_id":"G1",)"
         R"("production_ids":["P1"],"created":17000000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sendQueued() expects one queued entry and one publication. A command already published
        // would still hold the queue while it waits for its answer, so both sides are emptied
        // before each case.
        _manager->published.clear();
        SendActionManager::getInstance()->reset();
        c.call();
        const auto sent = sendQueued();
        EXPECT_EQ(sent.topic, kRequest);
        EXPECT_EQ(sent.message.compare(0, c.expectedPrefix.size(), c.expectedPrefix), 0)
            << sent.message;
        // The comparison above looks at the start only. Parsing the whole text also catches a
        // broken tail, such as extra characters after the closing brace.
        rapidjson::Document parsed;
        parsed.Parse(sent.message.c_str());
        EXPECT_TRUE(!parsed.HasParseError() && parsed.IsObject()) << sent.message;
    }
}

TEST_F(MqttPublishersTest, AdvertFlagIsABooleanAndFakeHelpIsSentAsTheBuiltInFriend) {
    joinGuild(4);
    ServerActionManager::getInstance()->insertMQTTPostTransactionAdAction("T1", 0);
    // The int 0 must become the JSON value false, and the brace in the searched text requires it
    // to be the last field.
    EXPECT_NE(sendQueued().message.find(R"("is_instant":false})"), std::string::npos);

    _manager->published.clear();
    SendActionManager::getInstance()->reset();
    _manager->publishFakeHelp("H1", "ignored", "M1", "mill");
    const std::string sent = sendQueued().message;
    // Sender and author_user_id are both _randyUserID, and the argument "ignored" must leave no
    // trace. The text stops before the value of created, which this test does not fix.
    const std::string expected = R"({"type":"help","user_id":")" + _randyUserID +
                                 R"(","payload":{"author_name":"Wrenna","author_role":1,)"
                                 R"("author_level":99,"guild_id":"G1","author_user_id":")" +
                                 _randyUserID +
                                 R"(","help_request_id":"H1","world_object_id":"M1",)"
                                 R"("world_object_model_id":"mill","created":)";
    EXPECT_EQ(sent.compare(0, expected.size(), expected), 0) << sent;
}

TEST_F(MqttPublishersTest, APayloadOfAnotherKindIsNotSent) {
    // A help payload is what neither call below accepts. One of them normally queues and the other
    // publishes at once, so both the recorded list and the queue are checked for being empty.
    auto wrong = MQTTCommand::createForHelp();
    _manager->publishPostTransaction(*wrong);
    _manager->publishGuildMessage(*wrong);
    EXPECT_TRUE(_manager->published.empty());
    EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 0u);
}
}  // namespace

namespace {

// Analytics of guild help: a published request, help given, and help that was
// the last one missing on a member's request.
TEST_F(MqttPublishersTest, HelpIsReportedToAnalyticsAndTheLastMissingHelpCompletesTheRequest) {
    // The test keeps its own shared pointer, so it can read the recorded calls after the bridge is
    // installed.
    auto bridge = std::make_shared<eng::RecordingPlatformBridge>();
    eng::PlatformBridge::install(bridge);
    joinGuild(3);

    auto request = MQTTCommand::createForMarkHelp();
    request->setUserId("U2");
    auto* marked = request->getPayloadAs<MHCommandPayload>();
    marked->help_request_id = "H9";
    marked->help_type = MHCommandPayload::PRODUCTION;
    marked->world_object_model_id = "productionbuilding-01";
    // A limit of 3 with a count of 2 leaves one help missing, which makes the help published below
    // the last one.
    marked->help_limit = 3;
    marked->help_count = 2;
    // Set 90000 ms in the past, so the completion event must report 90 seconds; the check allows
    // one second either way.
    marked->created =
        static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) - 90000;
    // The request is moved in, so neither request nor marked is used after this. It has to be
    // stored before the help goes out, because the help finds it by its id H9.
    _manager->backupMQTTCommand(std::move(request));

    auto help = MQTTCommand::createForHelp();
    help->setUserId(kPlayer);
    auto* fields = help->getPayloadAs<GuildHelpCommandPayload>();
    fields->help_type = MHCommandPayload::PRODUCTION;
    fields->help_request_id = "H9";
    fields->world_object_model_id = "productionbuilding-01";
    _manager->publishGuildHelp(*help);

    ASSERT_EQ(bridge->callsTo("trackHelpOthersEvent").size(), 1u);
    const auto completed = bridge->callsTo("trackHelpRequestCompletedEvent");
    ASSERT_EQ(completed.size(), 1u);
    ASSERT_EQ(completed[0].args.size(), 4u);
    EXPECT_EQ(completed[0].args[2].text(), "H9");
    EXPECT_NEAR(completed[0].args[3].intValue(), 90, 1);
    EXPECT_EQ(bridge->callsTo("trackHelpNotificationSent").size(), 1u);

    // Help on a request still missing more than one help completes nothing.
    bridge->clearCalls();
    // Only the id changes in the reused command. No request was stored under it, so the help is
    // still reported but no completion can follow.
    fields->help_request_id = "H-unknown";
    _manager->publishGuildHelp(*help);
    EXPECT_EQ(bridge->callsTo("trackHelpOthersEvent").size(), 1u);
    EXPECT_TRUE(bridge->callsTo("trackHelpRequestCompletedEvent").empty());

    auto own = MQTTCommand::createForMarkHelp();
    own->setUserId(kPlayer);
    own->getPayloadAs<MHCommandPayload>()->help_request_id = "H10";
    _manager->publishGuildMarkHelp(*own);
    const auto requested = bridge->callsTo("trackHelpRequestdEvent");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].args[2].text(), "H10");

    // Takes the recorder out again, since an installed bridge would otherwise outlast this test.
    eng::PlatformBridge::install(nullptr);
}

}  // namespace
