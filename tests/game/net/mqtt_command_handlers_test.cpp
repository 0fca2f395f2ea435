/*
 * Checks what the MQTT manager does with each kind of command the broker can deliver: whether it
 * answers the queued action, fails it, or leaves it waiting, and what it does to the guild buffer,
 * the unread counts and the machines. The helpers at the top build the JSON, and the fixture's
 * receive() passes it in with a topic, since the same message can count on one topic and be
 * ignored on another. Effects on menus, popups and machines go through the GuildCommandEffects
 * seam, which RecordedChatMenu fills with a recorder for the length of a scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/guild_command_effects.h"
#include "game/net/send_action_manager.h"
#include "game/objects/machine.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/mqtt_command_fixture.h"
#include "tests/game/support/unfilled_seam.h"

namespace {
using ::testing::ElementsAre;

// Help is applied only for senders in the member list, and the notice takes its name from here: a
// help from U2 is shown as "Birch Farm ".
const std::string kTwoMembers =
    R"([{"user_id":"U2","joined":"1","role":"1","score":"3",)"
    R"("info":{"facebook_id":"","name":"Birch Farm","user_level":"9"}},)"
    R"({"user_id":"U1","joined":"2","role":"1","score":"0",)"
    R"("info":{"facebook_id":"","name":"Sunny","user_level":"7"}}])";

// The payload is pasted in as it stands, so it must already be JSON text. The sender becomes
// "user_id", which handlers compare with the logged-in player.
std::string command(const std::string& type, const std::string& sender,
                    const std::string& payload = "{}") {
    return R"({"type":")" + type + R"(","user_id":")" + sender + R"(","payload":)" + payload + "}";
}

// The transaction is T1 in every order, so two completions built from this count as the same one.
// The market id is a parameter because it has to agree with the market in the topic.
std::string order(const std::string& marketId) {
    return R"({"transaction":{"market_transition_id":"T1","create_time":"","market_id":")" +
           marketId +
           R"(","item_id":"wheat","seller_user_id":"U1","buyer_user_id":"",)"
           R"("quantity":1,"price":5,"position":0,"advertise_end_timestamp":0}})";
}

// The payload does not say who asks for help: the manager takes the requester from the command's
// sender. Each request needs an id of its own, as the buffer is searched by it.
std::string markHelp(const std::string& requestId, const std::string& type = "production") {
    return R"({"type":")" + type + R"(","help_request_id":")" + requestId +
           R"(","author_name":"A","author_role":"1","author_level":"8","guild_id":"G1",)"
           R"("created":"1000","world_object_id":"M1","world_object_model_id":"mill"})";
}

// Here "user_id" is the player being helped; the helper is the sender of the command around it. An
// own request helped by U2 is therefore command("help-response", "U2", helpResponse("U1", "H1")).
std::string helpResponse(const std::string& requester, const std::string& requestId,
                         const std::string& objectId = "M1") {
    return R"({"help_request":{"type":"production","user_id":")" + requester +
           R"(","help_request_id":")" + requestId + R"(","world_object_id":")" + objectId +
           R"(","world_object_model_id":"mill"}})";
}

using MqttHandlersTest = MqttCommandTest;

// Each answer counts only on the topic it belongs on; elsewhere it is
// logged and the queued command keeps waiting.
TEST_F(MqttHandlersTest, AnswersCountOnlyOnTheirOwnTopic) {
    // Guild topics count only after a guild is joined, so the guild rows below depend on this.
    joinGuild(4);
    struct Case {
        const char* name;
        std::string topic;
        std::string message;
        bool answers;
    };
    // Most types appear on their right topic and again on a wrong one, so a row that fails points
    // at the topic check and not at the payload. The two mark-help rows use different ids, H1 and
    // H2, so the second cannot be ignored merely as a repeat. The last rows are malformed or
    // unknown input; the 200000 open brackets would exhaust the stack of a recursive parser that
    // had no depth limit.
    const std::vector<Case> cases = {
        {"advert on response", responseTopic(), command("post-transaction-ad", kPlayer), true},
        {"advert on error topic", errorTopic(), command("post-transaction-ad", kPlayer), false},
        {"advert on market", ownMarketTopic(), command("post-transaction-ad", kPlayer), false},
        {"collect on response", responseTopic(), command("collect-transaction", kPlayer), true},
        {"collect on guild", guildUpdateTopic(), command("collect-transaction", kPlayer), false},
        {"another's collect", responseTopic(), command("collect-transaction", "U2"), false},
        {"post on own market", ownMarketTopic(),
         command("post-transaction", kPlayer, order("U1-market-1")), true},
        {"post on response", responseTopic(),
         command("post-transaction", kPlayer, order("U1-market-1")), false},
        {"post on unsubscribed market", "public/market/U9-market-1/update",
         command("post-transaction", kPlayer, order("U9-market-1")), false},
        {"post naming another market", ownMarketTopic(),
         command("post-transaction", kPlayer, order("U9-market-1")), false},
        {"delete on own market", ownMarketTopic(),
         command("delete-transaction", kPlayer, order("U1-market-1")), true},
        {"conflict on response", responseTopic(), command("complete-transaction-conflict", "x"),
         true},
        {"conflict on market", ownMarketTopic(), command("complete-transaction-conflict", "x"),
         false},
        {"own mark-help on guild update", guildUpdateTopic(),
         command("mark-help", kPlayer, markHelp("H1")), true},
        {"own mark-help on messages", guildMessagesTopic(),
         command("mark-help", kPlayer, markHelp("H2")), false},
        {"built-in help on response", responseTopic(),
         command("help-response", _randyUserID, helpResponse(kPlayer, "H9")), true},
        {"built-in help on guild update", guildUpdateTopic(),
         command("help-response", _randyUserID, helpResponse(kPlayer, "H9")), false},
        {"built-in help for another's request", responseTopic(),
         command("help-response", _randyUserID, helpResponse("U2", "H9")), false},
        {"not an object", responseTopic(), "[1,2]", false},
        {"not JSON", responseTopic(), "{\"type\":", false},
        {"nested past the depth limit", responseTopic(),
         R"({"type":"answer","x":)" + std::string(200000, '['), false},
        {"type not a text", responseTopic(), R"({"type":7,"user_id":"U1"})", false},
        {"unknown type", responseTopic(), command("dance", kPlayer), false},
    };
    // Only the action queue is reset between rows. The manager, its guild and its buffered
    // commands carry over from one row to the next, so ids used in one row are still known in
    // later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendActionManager::getInstance()->reset();
        putCommandInFlight();
        receive(c.topic, c.message);
        EXPECT_EQ(answered(), c.answers);
        // An ignored message must leave the command waiting. Failing it would be as wrong as
        // answering it.
        EXPECT_FALSE(failed());
    }
    EXPECT_TRUE(_log.contains("does not belong there; ignored"));
}

TEST_F(MqttHandlersTest, ErrorTypesFailTheQueueWithTheirCodeOnlyFromTheErrorTopic) {
    putCommandInFlight();
    // The error type alone is not enough: on the response topic the command stays in flight.
    receive(responseTopic(), command("mqtt-error", kPlayer, R"({"error_code":"7"})"));
    EXPECT_EQ(SendActionManager::getInstance()->getStatus(), SendActionManager::IN_FLIGHT);

    receive(errorTopic(), command("transaction-error", kPlayer, R"({"error_code":"7"})"));
    EXPECT_TRUE(failed());
    EXPECT_TRUE(_log.contains("Action error , code : 7"));

    // A refusal without a code must not pass for a delivery.
    SendActionManager::getInstance()->reset();
    putCommandInFlight();
    // The payload is the default "{}", so there is no error_code to read and the queue fails with
    // 99 in its place.
    receive(errorTopic(), command("mqtt-error", kPlayer));
    EXPECT_TRUE(failed());
    EXPECT_TRUE(_log.contains("Action error , code : 99"));
}

TEST_F(MqttHandlersTest, ARepeatedCompletionIsAnsweredOnce) {
    putCommandInFlight();
    putCommandInFlight();  // a second command waits behind the first
    const std::string completion = command("complete-transaction", kPlayer, order("U1-market-1"));
    // The first completion removes one of the two queued commands, so the length goes from 2 to 1.
    receive(ownMarketTopic(), completion);
    EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 1u);
    // The second command has to be in flight before the duplicate arrives, or there would be
    // nothing for it to answer wrongly.
    SendActionManager::getInstance()->sendAction();
    receive(ownMarketTopic(), completion);
    // The duplicate must not take the next command's answer.
    EXPECT_EQ(SendActionManager::getInstance()->getStatus(), SendActionManager::IN_FLIGHT);
    EXPECT_TRUE(_log.contains("Completion of T1 arrived again"));
}

TEST_F(MqttHandlersTest, GuildCommandsNeedTheGuildTopicsOfTheJoinedGuild) {
    // Before a guild is joined even a well-formed guild topic is dropped. After joining G1, a
    // message for G2 and a guild message on G1's update topic are dropped too; only the messages
    // topic of G1 lets one into the buffer.
    receive("public/guild/G1/messages", command("guild-message", "U2", R"({"content":"x"})"));
    EXPECT_TRUE(_manager->getMQTTCommandInBuffer().empty());
    joinGuild(4);
    receive("public/guild/G2/messages", command("guild-message", "U2", R"({"content":"x"})"));
    receive(guildUpdateTopic(), command("guild-message", "U2", R"({"content":"x"})"));
    EXPECT_TRUE(_manager->getMQTTCommandInBuffer().empty());
    receive(guildMessagesTopic(), command("guild-message", "U2", R"({"content":"x"})"));
    EXPECT_EQ(_manager->getMQTTCommandInBuffer().size(), 1u);
}

// What the guild commands hand the chat menu, with the tab it shows, and
// the popups.
class RecordingChatMenuEffects : public GuildCommandEffects {
public:
    int getShownChatMenuTab() override { return shownTab; }
    void addToChatMenu(MQTTCommand* command) override { added.push_back(command->getType()); }
    void updateChatMenuHelpRow(const std::string& helpRequestId) override {
        updated.push_back(helpRequestId);
    }
    void closeJoinPopup() override { ++joinPopupClosed; }
    void joinRefused() override { ++refusals; }
    void addHelpNotice(const std::string& name, const std::string&) override {
        notices.push_back(name);
    }
    void offerHelp(MQTTCommand* command) override {
        offered.push_back(command->getPayloadAs<MHCommandPayload>()->help_request_id);
    }
    void sendTutorialMessage(const std::string& key, const std::string& message) override {
        tutorialMessages.push_back(key + " " + message);
    }
    // Machines are helped as the game helps them.
    void helpMachine(const std::string& worldObjectId, const std::string& helperUserId,
                     int64_t boostMs) override {
        if (game) game->helpMachine(worldObjectId, helperUserId, boostMs);
    }

    // The effects that were in the seam before, not owned here. RecordedChatMenu keeps them alive;
    // while this is null, help for machines is dropped.
    GuildCommandEffects* game = nullptr;

    int shownTab = kNoTabShown;
    std::vector<std::string> added;
    std::vector<std::string> updated;
    int joinPopupClosed = 0;
    int refusals = 0;
    std::vector<std::string> notices;
    std::vector<std::string> offered;
    std::vector<std::string> tutorialMessages;
};

// Puts the recording effects in the seam for the scope.
class RecordedChatMenu {
public:
    // fill() takes over the recorder and hands back the effects it replaces. The raw pointer is
    // taken before the move, so that the test can still read the records, and the earlier effects
    // are linked in so that machine help has its real result.
    RecordedChatMenu() {
        auto recording = std::make_unique<RecordingChatMenuEffects>();
        effects = recording.get();
        _saved = GuildCommandEffects::fill(std::move(recording));
        effects->game = _saved.get();
    }
    // Putting the earlier effects back gives up the recorder, so nothing may use the effects
    // pointer after this scope.
    ~RecordedChatMenu() { GuildCommandEffects::fill(std::move(_saved)); }
    RecordedChatMenu(const RecordedChatMenu&) = delete;
    RecordedChatMenu& operator=(const RecordedChatMenu&) = delete;

    RecordingChatMenuEffects* effects = nullptr;

private:
    std::unique_ptr<GuildCommandEffects> _saved;
};

TEST_F(MqttHandlersTest, GuildMessagesAreUnreadUnlessTheChatTabShowsThem) {
    joinGuild(4);
    const std::string message = command(
        "guild-message", "U2",
        R"({"content":"hello","author_name":"Birch","author_role":1,"author_level":9,"created":5})");
    RecordedChatMenu menu;
    // No tab is shown at first, so the message is unread and both counts go to 1.
    receive(guildMessagesTopic(), message);
    EXPECT_EQ(_manager->getUnReadMessageCount(), 1);
    EXPECT_EQ(_manager->getUnReadTotalCount(), 1);
    EXPECT_FALSE(_manager->getMQTTCommandInBuffer().back()->isRead());

    // With the chat tab open the player sees the message at once and the count stays at 1. The
    // help tab does not show chat messages, so the next one raises it to 2.
    menu.effects->shownTab = GuildCommandEffects::kChatTab;
    receive(guildMessagesTopic(), message);
    EXPECT_EQ(_manager->getUnReadMessageCount(), 1);
    menu.effects->shownTab = GuildCommandEffects::kHelpTab;
    receive(guildMessagesTopic(), message);
    EXPECT_EQ(_manager->getUnReadMessageCount(), 2);
    // Shown in the open tab or listed unread, the new row goes to the menu.
    EXPECT_THAT(menu.effects->added,
                ElementsAre("guild-message", "guild-message", "guild-message"));
    EXPECT_EQ(_manager->getMQTTCommandInBuffer().size(), 3u);
    const auto* first =
        _manager->getMQTTCommandInBuffer().front()->getPayloadAs<GuildMessageCommandPayload>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->content, "hello");
    EXPECT_EQ(first->author_level, 9);
    EXPECT_EQ(_manager->getMQTTCommandInBuffer().front()->getUserId(), "U2");
}

TEST_F(MqttHandlersTest, AnotherMembersRequestIsOfferedEveryIntervalOwnNever) {
    joinGuild(4);
    RecordedChatMenu menu;
    receive(guildUpdateTopic(), command("mark-help", kPlayer, markHelp("H1")));
    // A whole interval passes with only the player's own request in the buffer, and nothing is
    // offered.
    _manager->updateMainUIHelpPopup(1.5f);
    EXPECT_TRUE(menu.effects->offered.empty());

    receive(guildUpdateTopic(), command("mark-help", "U2", markHelp("H2")));
    // The player's own request counts as unread as well, which makes 2 with the one from U2.
    EXPECT_EQ(_manager->getUnReadHelpCount(), 2);
    const auto* help = _manager->getMarkHelpCommand("H2")->getPayloadAs<MHCommandPayload>();
    // The payload carried neither value: the limit comes from the joined guild and the requester
    // from the sender of the command.
    EXPECT_EQ(help->help_limit, 4);
    EXPECT_EQ(help->requester_user_id, "U2");
    // Time adds up across calls: 1.0 is too short, 0.5 more makes 1.5 and offers H2, and another
    // 1.5 offers it again. Once the request is removed from the buffer, the next interval adds
    // nothing and the size stays at 2.
    _manager->updateMainUIHelpPopup(1.0f);
    EXPECT_TRUE(menu.effects->offered.empty());
    _manager->updateMainUIHelpPopup(0.5f);
    _manager->updateMainUIHelpPopup(1.5f);
    EXPECT_THAT(menu.effects->offered, ElementsAre("H2", "H2"));
    _manager->removeMarkHelpCommandFromBuffer("H2");
    _manager->updateMainUIHelpPopup(1.5f);
    EXPECT_EQ(menu.effects->offered.size(), 2u);
}

TEST_F(MqttHandlersTest, HelpOnOwnRequestBoostsTheMachineOnceAndNamesTheHelper) {
    joinGuild(3, kTwoMembers);  // 600 s shared by 3 helps
    RecordedChatMenu menu;
    eng::Node* root = eng::Node::create();
    // Help finds its target by node name under this root, so the machine is named M1 to match the
    // world object id in helpResponse.
    WorldObjectManager::getInstance()->setMapRoot(root);
    Machine* machine = Machine::create();
    machine->setName("M1");
    ProductionBuildingData* record = machine->getProductionBuildingInfo();
    // A finish time in milliseconds, far ahead, so that a boost has something to shorten and the
    // machine is not already done.
    record->finish_time = 10'000'000'000'000;
    auto* request = new HelpRequestData();
    request->type = "construction";
    record->setHelpRequestData(request);
    root->addChild(machine);
    eng::Node* notAMachine = eng::Node::create();
    notAMachine->setName("N1");
    root->addChild(notAMachine);
    receive(guildUpdateTopic(), command("mark-help", kPlayer, markHelp("H1")));
    receive(guildUpdateTopic(), command("mark-help", kPlayer, markHelp("H2")));

    receive(guildUpdateTopic(), command("help-response", "U2", helpResponse(kPlayer, "H1")));
    // U2 helps H1 a second time, and the repeat must change nothing. One help is worth 600 s / 3 =
    // 200 s, so the finish time drops by 200000 ms once and not by 400000, with one helper, one
    // count and one notice.
    receive(guildUpdateTopic(), command("help-response", "U2", helpResponse(kPlayer, "H1")));
    EXPECT_EQ(record->finish_time, 10'000'000'000'000 - 200000);
    EXPECT_EQ(machine->getHelperIDList(), std::vector<std::string>{"U2"});
    EXPECT_EQ(_manager->getMarkHelpCommand("H1")->getPayloadAs<MHCommandPayload>()->help_count, 1);
    EXPECT_THAT(menu.effects->notices, ElementsAre("Birch Farm "));

    // A member's help on a node that is no machine changes nothing; a
    // sender outside the guild is not applied at all.
    receive(guildUpdateTopic(), command("help-response", "U2", helpResponse(kPlayer, "H2", "N1")));
    EXPECT_THAT(menu.effects->notices, ElementsAre("Birch Farm ", "Birch Farm "));
    // U7 is not in kTwoMembers, so there is not even a notice and the size stays at 2.
    receive(guildUpdateTopic(), command("help-response", "U7", helpResponse(kPlayer, "H2")));
    EXPECT_EQ(menu.effects->notices.size(), 2u);
    EXPECT_EQ(record->finish_time, 10'000'000'000'000 - 200000);

    // The player's own help answer and another's request change no machine.
    receive(guildUpdateTopic(), command("help-response", kPlayer, helpResponse(kPlayer, "H1")));
    receive(guildUpdateTopic(), command("help-response", "U3", helpResponse("U2", "H1")));
    EXPECT_EQ(record->finish_time, 10'000'000'000'000 - 200000);
    EXPECT_EQ(machine->getHelperIDList().size(), 1u);
}

TEST_F(MqttHandlersTest, AFullyHelpedRequestLeavesTheBufferAndAZeroLimitGivesNoBoost) {
    joinGuild(2);
    receive(guildUpdateTopic(), command("mark-help", "U2", markHelp("H1")));
    // With a limit of 2, U3 and U4 fill the request. The call that fills it still returns true,
    // although it also takes the request out of the buffer; U5 then finds no request and gets
    // false.
    EXPECT_TRUE(_manager->addMarkHelpCommandHelpCount("H1", "U3"));
    EXPECT_TRUE(_manager->addMarkHelpCommandHelpCount("H1", "U4"));
    EXPECT_EQ(_manager->getMarkHelpCommand("H1"), nullptr);
    EXPECT_EQ(_manager->getMarkHelpCount(), 0);
    EXPECT_TRUE(_manager->getMQTTCommandInBuffer().empty());
    EXPECT_FALSE(_manager->addMarkHelpCommandHelpCount("H1", "U5"));

    GuildData guild;
    guild.total_boost_time = 600;
    // The boost per help is the total shared by the limit, so 0 and negative limits must give 0
    // and not divide.
    guild.helper_limit = 0;
    EXPECT_EQ(guild.getBoostPerHelp(), 0);
    guild.helper_limit = -1;
    EXPECT_EQ(guild.getBoostPerHelp(), 0);
}

TEST_F(MqttHandlersTest, OwnJoinAnswerStoresTheGuildAndSubscribesItsTopics) {
    RecordedChatMenu menu;
    const std::string guild =
        R"({"guild":{"name":"Oaks","helper_limit":"3","total_boost_time":"90","guild_id":"G7",)"
        R"("members":[]},"dialog":[{"type":"message","author_role":"1","created":"9",)"
        R"("author_level":"3","content":"welcome"}]})";
    // Another player's join answer closes the popup and sends the tutorial message but stores no
    // guild. That is why the tutorial list holds two entries at the end, one for each answer.
    receive(responseTopic(), command("join-guild-response", "U2", guild));
    EXPECT_FALSE(_manager->hasJoinedGuild());
    EXPECT_EQ(menu.effects->joinPopupClosed, 1);

    receive(responseTopic(), command("join-guild-response", kPlayer, guild));
    EXPECT_TRUE(_manager->hasJoinedGuild());
    EXPECT_EQ(_manager->getGuildData()->guild_id, "G7");
    EXPECT_EQ(_manager->getGuildMessagesTopic(), "public/guild/G7/messages");
    // The one entry of "dialog" becomes one command in the buffer. This payload names the list
    // "dialog", while the response built by joinGuild() calls it "dialogs".
    EXPECT_EQ(_manager->getMQTTCommandInBuffer().size(), 1u);
    EXPECT_THAT(menu.effects->tutorialMessages,
                ElementsAre("guild_join_tutorial joined", "guild_join_tutorial joined"));
}

// A refused join comes on the error topic under a type of its own: the
// popup is told, nothing is joined, and the queued command in flight keeps
// waiting for its own answer. Anywhere else it changes nothing.
TEST_F(MqttHandlersTest, ARefusedJoinClosesThePopupAndAnswersNoQueuedCommand) {
    RecordedChatMenu menu;
    putCommandInFlight();
    const std::string refused = command("join-guild-refused", kPlayer, R"({"error_code":409})");
    receive(responseTopic(), refused);
    EXPECT_EQ(menu.effects->refusals, 0);
    // Unlike mqtt-error on this same topic, a refused join does not fail the queue. It goes to
    // joinRefused() and not to closeJoinPopup(), so only the refusal count moves.
    receive(errorTopic(), refused);
    EXPECT_EQ(menu.effects->refusals, 1);
    EXPECT_EQ(menu.effects->joinPopupClosed, 0);
    EXPECT_TRUE(menu.effects->tutorialMessages.empty());
    EXPECT_FALSE(_manager->hasJoinedGuild());
    EXPECT_FALSE(answered());
    EXPECT_FALSE(failed());
}

// Run without the game above it (a fuzz target), the broker's guild
// commands keep the buffer and the counts as ever and reach no menu, popup
// or machine.
TEST_F(MqttHandlersTest, WithoutTheGuildEffectsFilledTheBufferAndCountsGoOn) {
    joinGuild(3, kTwoMembers);
    eng::Node* root = eng::Node::create();
    WorldObjectManager::getInstance()->setMapRoot(root);
    Machine* machine = Machine::create();
    // M1 is on the map and could be found, so the empty helper list below means that the help
    // reached no machine, not that the machine was missing.
    machine->setName("M1");
    machine->getProductionBuildingInfo()->setHelpRequestData(new HelpRequestData());
    root->addChild(machine);
    farmtest::UnfilledSlot<GuildCommandEffects> effects;

    // No menu shows the message: it counts unread.
    receive(guildMessagesTopic(), command("guild-message", "U2", R"({"content":"hi"})"));
    EXPECT_EQ(_manager->getUnReadMessageCount(), 1);
    receive(guildUpdateTopic(), command("mark-help", kPlayer, markHelp("H1")));
    receive(guildUpdateTopic(), command("mark-help", "U2", markHelp("H2")));
    EXPECT_EQ(_manager->getUnReadHelpCount(), 2);
    // A full interval with U2's request in the buffer would offer it; with the slot unfilled the
    // call has to pass quietly.
    _manager->updateMainUIHelpPopup(1.5f);

    receive(guildUpdateTopic(), command("help-response", "U2", helpResponse(kPlayer, "H1")));
    // The count belongs to the buffered request and not to the effects, so the help is still
    // counted.
    EXPECT_EQ(_manager->getMarkHelpCommand("H1")->getPayloadAs<MHCommandPayload>()->help_count, 1);
    EXPECT_TRUE(machine->getHelperIDList().empty());

    receive(responseTopic(), command("join-guild-response", "U2"));
    receive(errorTopic(), command("join-guild-refused", kPlayer));
    // Nothing came on screen: no popup, notice or offer.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_FALSE(_log.contains("send guild_join_tutorial"));
}
}  // namespace
