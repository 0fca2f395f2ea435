/*
 * Puts a player into a two-member guild behind a broker that records what is published, so the
 * guild chat runs without a server. Tests place commands straight into the broker's buffer or feed
 * it a received message, then open the menu and read its rows and the broker's counts. The account
 * id and the broker instance are shared with the game code, so set-up replaces both and tear-down
 * undoes that.
 */
#include "tests/game/ui/social/guild_chat_fixture.h"

#include <rapidjson/document.h>

#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"

namespace farmtest {

namespace {
// U2 is "Birch Farm" here while the tests send messages carrying "Birch", so the name on a row
// tells which source it came from. With no dialogs, the chat starts without rows.
constexpr const char kGuild[] =
    R"({"data":{"guild":{"name":"Green Acres","exp":"10","require_level":"6","type":"0",)"
    R"("size_limit":"30","helper_limit":"4","total_boost_time":"600","pattern":"p",)"
    R"("language":"en","level":"2","guild_id":"G1","members":[)"
    R"({"user_id":"U2","joined":"1","role":"1","score":"3",)"
    R"("info":{"facebook_id":"","name":"Birch Farm","user_level":"9"}},)"
    R"({"user_id":"U1","joined":"2","role":"1","score":"0",)"
    R"("info":{"facebook_id":"","name":"Sunny","user_level":"8"}}]},"dialogs":[]}})";
}  // namespace

void GuildChatTest::SetUp() {
    UiSceneTest::SetUp();
    savedUserId = account_user_id;
    account_user_id = "U1";
    users.setUserLevel(UserDataManager::PLAYER, 8);
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, "Sunny");
    ServerTimeManager::getInstance()->setServerTime(1000000000000ULL);
    // Constructing the broker registers it as the manager's instance, so this comes before any
    // menu is opened.
    broker = std::make_unique<RecordingBroker>();
    broker->init("localhost", 1883, "U1", "pw");
    rapidjson::Document guild;
    guild.Parse(kGuild);
    broker->setData(guild);
}

void GuildChatTest::TearDown() {
    // The menu leaves the scene while the broker still exists; destroying the broker clears the
    // shared instance.
    if (eng::Node* shown = menu()) shown->removeFromParentAndCleanup(true);
    broker.reset();
    account_user_id = savedUserId;
    UiSceneTest::TearDown();
}

MQTTCommand* GuildChatTest::bufferMessage(const std::string& sender, const std::string& carriedName,
                                          const std::string& content, int64_t createdMs) {
    std::unique_ptr<MQTTCommand> message = MQTTCommand::createForGuildMessage();
    message->setUserId(sender);
    auto* payload = message->getPayloadAs<GuildMessageCommandPayload>();
    payload->author_name = carriedName;
    payload->author_level = 9;
    payload->content = content;
    payload->created = createdMs;
    // Taken before the move empties the unique_ptr. The broker owns the command from then on, so
    // the returned pointer is good only while the broker keeps it.
    MQTTCommand* kept = message.get();
    broker->backupMQTTCommand(std::move(message));
    return kept;
}

MQTTCommand* GuildChatTest::bufferRequest(const std::string& requestId,
                                          const std::string& requester, int helpCount,
                                          const std::string& modelId) {
    std::unique_ptr<MQTTCommand> request = MQTTCommand::createForMarkHelp();
    request->setUserId(requester);
    auto* payload = request->getPayloadAs<MHCommandPayload>();
    payload->help_type = MHCommandPayload::PRODUCTION;
    payload->help_request_id = requestId;
    payload->author_name = "carried";
    payload->author_level = 9;
    payload->world_object_id = "productionbuilding-02.1";
    payload->world_object_model_id = modelId;
    payload->guild_id = "G1";
    payload->help_limit = broker->getGuildData()->helper_limit;
    payload->help_count = helpCount;
    payload->requester_user_id = requester;
    payload->shown = requester == account_user_id;
    MQTTCommand* kept = request.get();
    broker->backupMQTTCommand(std::move(request));
    return kept;
}

void GuildChatTest::receiveMessage(const std::string& sender, const std::string& content) {
    // Both strings are spliced in unescaped, so neither may hold a quote or a backslash. The
    // creation time equals the server time from SetUp.
    broker->didReceiveMessage(R"({"type":"guild-message","user_id":")" + sender +
                                  R"(","payload":{"content":")" + content +
                                  R"(","author_name":"Birch","author_role":1,"author_level":9,)"
                                  R"("created":1000000000000}})",
                              broker->getGuildMessagesTopic());
}

GuildChatMenu* GuildChatTest::open() {
    GuildChatMenu::tryOpen(false);
    seconds(GuildChatMenu::kSlideSeconds + 0.1f);
    return menu();
}

std::vector<std::string> GuildChatTest::publishedOf(const std::string& type) const {
    std::vector<std::string> found;
    for (const std::string& message : broker->published) {
        // The closing quote keeps a search for "help" from matching a longer type that begins with
        // it. The match needs JSON written without a space after the colon.
        if (message.find("\"type\":\"" + type + "\"") != std::string::npos)
            found.push_back(message);
    }
    return found;
}

}  // namespace farmtest
