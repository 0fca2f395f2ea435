// The player's guild, the buffer of guild messages and help requests that
// the guild menus show, the unread counts and the read times kept in
// "guildData.txt".

#include <rapidjson/document.h>
#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "game/data/static/json_access.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/string_builder.h"
#include "game/net/guild_command_effects.h"
#include "game/net/json_body.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"

namespace {
int64_t serverTimeMs() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}
}  // namespace

void MQTTManager::resetGuildState() {
    clearMqttCommandBuffer();
    _guildData = GuildData();
    _unreadTotal = 0;
    _unreadChat = 0;
    _unreadHelp = 0;
    _lastReadChatTime = 0;
    _lastReadHelpTime = 0;
    _helpPopupTimer = 0.0f;
    _joinedGuild = false;
}

// ---- guild response ----

void MQTTManager::setData(const rapidjson::Value& guildResponse) {
    // An array "data" is the server's way of saying "no guild", the usual
    // answer, so it is told apart before the checked read would log it as
    // a member of the wrong kind.
    if (guildResponse.IsObject() && guildResponse.HasMember("data") &&
        guildResponse["data"].IsArray()) {
        return;
    }
    const rapidjson::Value* data = JsonAccess::getObject(guildResponse, "data");
    if (!data) return;
    const rapidjson::Value* guild = JsonAccess::getObject(*data, "guild");
    if (!guild || !guild->IsObject()) return;
    clearMqttCommandBuffer();
    resetConnectAttempts();
    setGuildData(*guild);
    if (const rapidjson::Value* dialogs = JsonAccess::getArray(*data, "dialogs")) {
        setGuildDialogData(*dialogs);
    }
    checkNonReadCommandInBuffer();
}

void MQTTManager::setData(const rapidjson::Value& dialogs, const rapidjson::Value& guild) {
    setGuildData(guild);
    setGuildDialogData(dialogs);
    checkNonReadCommandInBuffer();
}

void MQTTManager::setGuildData(const rapidjson::Value& guild) {
    _joinedGuild = true;
    _guildData.setData(guild);
    subscrideGuildTopics(_guildData.guild_id);
}

void MQTTManager::setGuildDialogData(const rapidjson::Value& dialogs) {
    if (!dialogs.IsArray()) return;
    const int helperLimit = _guildData.helper_limit;
    for (const rapidjson::Value& dialog : dialogs.GetArray()) {
        if (!dialog.IsObject()) continue;
        const std::string type = JsonAccess::getString(dialog, "type");
        if (type == "message") {
            std::unique_ptr<MQTTCommand> message = MQTTCommand::createForGuildMessage();
            // A stored dialog does not name its author's id: no sender, so
            // that the chat shows the author's name the server stored rather
            // than take the message for the player's own.
            auto* fields = message->getPayloadAs<GuildMessageCommandPayload>();
            fields->author_role = JsonAccess::getInt(dialog, "author_role");
            fields->created = JsonAccess::getInt64(dialog, "created");
            fields->author_level = JsonAccess::getInt(dialog, "author_level");
            fields->content = JsonAccess::optString(dialog, "content", "");
            fields->author_name = JsonAccess::optString(dialog, "author_name", "");
            backupMQTTCommand(std::move(message));
            continue;
        }
        if (type != "help-message") continue;
        const rapidjson::Value* help = JsonAccess::getObject(dialog, "help_request");
        if (!help || !help->IsObject()) continue;
        if (serverTimeMs() >= JsonAccess::getInt64(*help, "completed")) continue;
        const std::vector<std::string> helpers =
            JsonAccess::getStringArray(*help, "helper_user_ids");
        if (static_cast<int64_t>(helpers.size()) >= helperLimit) continue;
        const std::string requester = JsonAccess::getString(*help, "user_id");
        const bool helpedByPlayer =
            std::find(helpers.begin(), helpers.end(), _userId) != helpers.end();
        if (requester != _userId && helpedByPlayer) continue;

        std::unique_ptr<MQTTCommand> request = MQTTCommand::createForMarkHelp();
        request->setUserId(_userId);
        auto* fields = request->getPayloadAs<MHCommandPayload>();
        fields->help_request_id = JsonAccess::getString(dialog, "help_request_id");
        fields->author_level = JsonAccess::getInt(dialog, "author_level");
        fields->author_role = JsonAccess::getInt(dialog, "author_role");
        fields->author_name = JsonAccess::optString(dialog, "author_name", "");
        fields->created = JsonAccess::getInt64(dialog, "created");
        // The request itself names construction or production; the element's
        // own type is only "help-message".
        fields->help_type = JsonAccess::optString(*help, "type", type);
        fields->guild_id = JsonAccess::getString(dialog, "guild_id");
        fields->help_limit = helperLimit;
        fields->help_count = static_cast<int>(helpers.size());
        fields->counted_helpers.insert(helpers.begin(), helpers.end());
        fields->world_object_id = JsonAccess::getString(*help, "world_object_id");
        fields->world_object_model_id = JsonAccess::getString(*help, "world_object_model_id");
        fields->requester_user_id = requester;
        fields->shown = requester == _userId;
        backupMQTTCommand(std::move(request));
    }
}

// ---- buffer ----

void MQTTManager::backupMQTTCommand(std::unique_ptr<MQTTCommand> command) {
    if (!command) return;
    MQTTCommand* added = command.get();
    _commandBuffer.push_back(std::move(command));
    if (added->getType() == MQTTCommand::guildMessageType) {
        ++_guildMessageCount;
        if (_guildMessageCount >= _guildMessageLimit) {
            auto oldest =
                std::find_if(_commandBuffer.begin(), _commandBuffer.end(),
                             [](const std::unique_ptr<MQTTCommand>& buffered) {
                                 return buffered->getType() == MQTTCommand::guildMessageType;
                             });
            _commandBuffer.erase(oldest);
            --_guildMessageCount;
        }
        return;
    }
    if (auto* help = added->getPayloadAs<MHCommandPayload>()) {
        auto previous = _markHelpIndex.find(help->help_request_id);
        if (previous != _markHelpIndex.end()) {
            // A request seen again replaces the earlier copy, which would
            // otherwise stay listed without an index entry.
            MQTTCommand* old = previous->second;
            _commandBuffer.remove_if([old](const std::unique_ptr<MQTTCommand>& buffered) {
                return buffered.get() == old;
            });
            --_markHelpCount;
        }
        _markHelpIndex[help->help_request_id] = added;
        ++_markHelpCount;
    }
}

void MQTTManager::clearMqttCommandBuffer() {
    _commandBuffer.clear();
    _markHelpIndex.clear();
    _markHelpCount = 0;
    _guildMessageCount = 0;
}

void MQTTManager::removeMarkHelpCommandFromBuffer(const std::string& helpRequestId) {
    auto indexed = _markHelpIndex.find(helpRequestId);
    if (indexed == _markHelpIndex.end()) return;
    MQTTCommand* command = indexed->second;
    _markHelpIndex.erase(indexed);
    _commandBuffer.remove_if([command](const std::unique_ptr<MQTTCommand>& buffered) {
        return buffered.get() == command;
    });
    --_markHelpCount;
}

MQTTCommand* MQTTManager::getMarkHelpCommand(const std::string& helpRequestId) const {
    auto indexed = _markHelpIndex.find(helpRequestId);
    return indexed == _markHelpIndex.end() ? nullptr : indexed->second;
}

bool MQTTManager::addMarkHelpCommandHelpCount(const std::string& helpRequestId,
                                              const std::string& helperUserId) {
    MQTTCommand* command = getMarkHelpCommand(helpRequestId);
    if (!command) return false;
    auto* help = command->getPayloadAs<MHCommandPayload>();
    if (!help || help->help_count >= _guildData.helper_limit) return false;
    if (!help->counted_helpers.insert(helperUserId).second) {
        eng::log("Help of %s on %s already counted", helperUserId.c_str(), helpRequestId.c_str());
        return false;
    }
    ++help->help_count;
    GuildCommandEffects::get().updateChatMenuHelpRow(helpRequestId);
    if (help->help_count >= _guildData.helper_limit) removeMarkHelpCommandFromBuffer(helpRequestId);
    return true;
}

// ---- unread counts and read times ----

void MQTTManager::addUnReadMessageCount(int n) {
    _unreadChat = std::max(0, _unreadChat + n);
    _unreadTotal = std::max(0, _unreadTotal + n);
}

void MQTTManager::addUnReadHelpCount(int n) {
    _unreadHelp = std::max(0, _unreadHelp + n);
    _unreadTotal = std::max(0, _unreadTotal + n);
}

void MQTTManager::checkNonReadCommandInBuffer() {
    _unreadTotal = 0;
    _unreadChat = 0;
    _unreadHelp = 0;
    for (const std::unique_ptr<MQTTCommand>& command : _commandBuffer) {
        if (const auto* message = command->getPayloadAs<GuildMessageCommandPayload>()) {
            const bool unread = message->created > _lastReadChatTime;
            command->setRead(!unread);
            if (unread) addUnReadMessageCount(1);
        } else if (const auto* help = command->getPayloadAs<MHCommandPayload>()) {
            const bool unread = help->created > _lastReadHelpTime;
            command->setRead(!unread);
            if (unread) addUnReadHelpCount(1);
        }
    }
}

void MQTTManager::updateReadChatTime() { _lastReadChatTime = serverTimeMs(); }

void MQTTManager::updateReadHelpTime() { _lastReadHelpTime = serverTimeMs(); }

// ---- guildData.txt ----

std::string MQTTManager::getGuildDataFilePath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + kGuildDataFileName;
}

bool MQTTManager::writeDataToFile() {
    StringBuilder text(96);
    text.append("{\"last_read_chat_time\":\"");
    text.append(static_cast<long long>(_lastReadChatTime));
    text.append("\",\"last_read_help_time\":\"");
    text.append(static_cast<long long>(_lastReadHelpTime));
    text.append("\"}");
    return eng::FileUtils::getInstance()->writeStringToFile(
        std::string(text.getData(), static_cast<size_t>(text.getSize())), getGuildDataFilePath());
}

void MQTTManager::readDataFromeFile() {
    const std::string path = getGuildDataFilePath();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    const std::string text = files->getStringFromFile(path);
    rapidjson::Document document;
    const bool parsed = JsonBody::parse(text.data(), text.size(), &document, kGuildDataFileName);
    const auto isDecimalText = [&document](const char* key) {
        auto member = document.FindMember(key);
        return member != document.MemberEnd() && member->value.IsString();
    };
    if (!parsed || !document.IsObject() || !isDecimalText("last_read_chat_time") ||
        !isDecimalText("last_read_help_time")) {
        eng::log("%s is damaged; read times start from 0", kGuildDataFileName);
        return;
    }
    _lastReadChatTime = JsonAccess::parseDecimalInt64(document["last_read_chat_time"].GetString());
    _lastReadHelpTime = JsonAccess::parseDecimalInt64(document["last_read_help_time"].GetString());
}

// ---- help offer ----

void MQTTManager::updateMainUIHelpPopup(float dt) {
    _helpPopupTimer += dt;
    if (_helpPopupTimer < kHelpPopupInterval) return;
    _helpPopupTimer = 0.0f;
    for (const auto& indexed : _markHelpIndex) {
        const auto* help = indexed.second->getPayloadAs<MHCommandPayload>();
        if (help && !help->shown) {
            GuildCommandEffects::get().offerHelp(indexed.second);
            return;
        }
    }
}
