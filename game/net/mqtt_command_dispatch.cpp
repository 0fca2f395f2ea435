// Received commands: each type goes to its handler, and only from the topic
// that type belongs on, so a forged command on another topic (a market
// topic carrying an answer, another guild's topic) changes nothing.

#include <rapidjson/document.h>

#include "engine/core/log.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/net/json_body.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_command_handlers.h"
#include "game/net/mqtt_manager.h"
#include "game/net/mqtt_topics.h"

namespace {
const char kErrorType[] = "mqtt-error";
const char kHelpResponseType[] = "help-response";
const char kJoinGuildResponseType[] = "join-guild-response";
const char kJoinGuildRefusedType[] = "join-guild-refused";
const char kCompleteConflictType[] = "complete-transaction-conflict";
const char kMarketTopicPrefix[] = "public/market/";
const char kMarketTopicSuffix[] = "/update";

// The market id of "public/market/<id>/update"; "" for any other topic.
std::string marketIdOfTopic(const std::string& topic) {
    const std::string prefix = kMarketTopicPrefix;
    const std::string suffix = kMarketTopicSuffix;
    if (topic.size() <= prefix.size() + suffix.size()) return std::string();
    if (topic.compare(0, prefix.size(), prefix) != 0) return std::string();
    if (topic.compare(topic.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::string();
    }
    return topic.substr(prefix.size(), topic.size() - prefix.size() - suffix.size());
}
}  // namespace

void MQTTManager::registerCommandHandlers() {
    _handlers.clear();
    auto add = [this](const char* type, std::shared_ptr<MQTTCommandHandler> handler) {
        _handlers[type] = std::move(handler);
    };
    add(MQTTCommand::guildMessageType, std::make_shared<GuildMessageCommandHandler>(_userId));
    add(MQTTCommand::guildMarkHelpType, std::make_shared<GuildMarkHelpCommandHandler>(_userId));
    add(kHelpResponseType, std::make_shared<GuildHelpCommandHandler>(_userId));
    add(kJoinGuildResponseType, std::make_shared<GuildJoinResponseCommandHandler>(_userId));
    add(kJoinGuildRefusedType, std::make_shared<GuildJoinRefusedCommandHandler>(_userId));
    add(kErrorType, std::make_shared<MQTTErrorHandler>(_userId));
    add(MQTTCommand::postTransactionType, std::make_shared<PostTransactionCommandHandler>(_userId));
    add(MQTTCommand::postTransactionAdType,
        std::make_shared<PostTransactionAdCommandHandler>(_userId));
    add(MQTTCommand::completeTransactionType,
        std::make_shared<CompleteTransactionCommandHanlder>(_userId));
    add(kCompleteConflictType,
        std::make_shared<CompleteTransactionConflictCommandHandler>(_userId));
    add(MQTTCommand::collectTransactionType,
        std::make_shared<CollectTransactionCommandHandler>(_userId));
    add(MQTTCommand::deleteTransactionType,
        std::make_shared<DeleteTransactionCommandHandler>(_userId));
}

void MQTTManager::dispatchCommand(const std::string& payload, const std::string& topic) {
    rapidjson::Document command;
    if (!JsonBody::parse(payload.data(), payload.size(), &command, "MQTT message") ||
        !command.IsObject()) {
        eng::log("MQTT message on %s is not a JSON object; ignored", topic.c_str());
        return;
    }
    auto type = command.FindMember("type");
    if (type == command.MemberEnd() || !type->value.IsString()) {
        eng::log("MQTT message on %s has no text type; ignored", topic.c_str());
        return;
    }
    std::string handlerType(type->value.GetString(), type->value.GetStringLength());
    auto handler = _handlers.find(handlerType);
    if (handler == _handlers.end()) {
        if (handlerType.find("error") == std::string::npos) return;
        handlerType = kErrorType;
        handler = _handlers.find(handlerType);
        if (handler == _handlers.end()) return;
    }
    if (!isAcceptedTopic(handlerType, command, topic)) {
        eng::log("MQTT command \"%s\" on %s does not belong there; ignored",
                 std::string(type->value.GetString(), type->value.GetStringLength()).c_str(),
                 topic.c_str());
        return;
    }
    // Held for the call: a new login while it runs would replace the map.
    std::shared_ptr<MQTTCommandHandler> running = handler->second;
    running->handle(command);
}

bool MQTTManager::isAcceptedTopic(const std::string& type, const rapidjson::Value& command,
                                  const std::string& topic) const {
    if (topic.empty()) return false;
    if (type == MQTTCommand::guildMessageType) {
        return _joinedGuild && topic == _guildMessagesTopic;
    }
    if (type == MQTTCommand::guildMarkHelpType) {
        return _joinedGuild && topic == _guildUpdateTopic;
    }
    if (type == kHelpResponseType) {
        // The built-in friend answers the player alone; members answer the
        // whole guild.
        if (JsonAccess::getString(command, "user_id") == _randyUserID) {
            return topic == _responseTopic;
        }
        return _joinedGuild && topic == _guildUpdateTopic;
    }
    if (type == kErrorType || type == kJoinGuildRefusedType) return topic == _errorTopic;
    if (type == MQTTCommand::postTransactionType || type == MQTTCommand::completeTransactionType ||
        type == MQTTCommand::deleteTransactionType) {
        if (!isSubscribedMarketTopic(topic)) return false;
        // The order must belong to the market whose topic carried it.
        const rapidjson::Value* payload = JsonAccess::getObject(command, "payload");
        const rapidjson::Value* transaction = payload && payload->IsObject()
                                                  ? JsonAccess::getObject(*payload, "transaction")
                                                  : nullptr;
        if (!transaction || !transaction->IsObject()) return true;
        return JsonAccess::getString(*transaction, "market_id") == marketIdOfTopic(topic);
    }
    // Every other answer comes on the player's response topic.
    return topic == _responseTopic;
}

bool MQTTManager::isSubscribedMarketTopic(const std::string& topic) const {
    if (marketIdOfTopic(topic).empty()) return false;
    for (const SubscrideInfo& info : _subscriptions) {
        if (info.topic == topic && !info.unsubscribing) return true;
    }
    return false;
}
