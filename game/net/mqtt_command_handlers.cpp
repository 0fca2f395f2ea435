#include "game/net/mqtt_command_handlers.h"

#include <memory>

#include "engine/core/log.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/json_to_data_utils.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/net/guild_command_effects.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"

namespace {
const char kUnknownHelperName[] = "REZ";

std::string text(const std::string& key) { return GuildCommandEffects::get().getText(key); }

// A buffered command goes to the guild menu: straight into the shown tab,
// or counted unread (and still listed when the menu exists).
void offerToGuildMenu(MQTTCommand* command, int tab) {
    GuildCommandEffects& effects = GuildCommandEffects::get();
    if (effects.getShownChatMenuTab() == tab) {
        effects.addToChatMenu(command);
        return;
    }
    MQTTManager* manager = MQTTManager::getInstance();
    if (tab == GuildCommandEffects::kChatTab) {
        manager->addUnReadMessageCount(1);
    } else {
        manager->addUnReadHelpCount(1);
    }
    command->setRead(false);
    effects.addToChatMenu(command);
}

std::unique_ptr<SaleOrder> transactionOf(const rapidjson::Value& payload) {
    const rapidjson::Value* transaction = JsonAccess::getObject(payload, "transaction");
    if (!transaction) return nullptr;
    return std::unique_ptr<SaleOrder>(JsonToDataUtils::toSaleOrderData(*transaction));
}
}  // namespace

// ---- shared ----

std::string MQTTCommandHandler::senderOf(const rapidjson::Value& command) {
    return JsonAccess::getString(command, "user_id");
}

const rapidjson::Value& MQTTCommandHandler::payloadOf(const rapidjson::Value& command) {
    static const rapidjson::Value empty(rapidjson::kObjectType);
    const rapidjson::Value* payload = JsonAccess::getObject(command, "payload");
    return payload && payload->IsObject() ? *payload : empty;
}

void MQTTCommandHandler::answer(int code) {
    SendActionManager::getInstance()->onMQTTResponse(code);
}

// ---- guild ----

void GuildMessageCommandHandler::handle(const rapidjson::Value& command) {
    const rapidjson::Value& payload = payloadOf(command);
    std::unique_ptr<MQTTCommand> message = MQTTCommand::createForGuildMessage();
    message->setUserId(senderOf(command));
    auto* fields = message->getPayloadAs<GuildMessageCommandPayload>();
    fields->content = JsonAccess::getString(payload, "content");
    fields->author_name = JsonAccess::getString(payload, "author_name");
    fields->author_role = JsonAccess::getInt(payload, "author_role");
    fields->author_level = JsonAccess::getInt(payload, "author_level");
    fields->created = JsonAccess::getInt64(payload, "created");
    offerToGuildMenu(message.get(), GuildCommandEffects::kChatTab);
    MQTTManager::getInstance()->backupMQTTCommand(std::move(message));
}

void GuildMarkHelpCommandHandler::handle(const rapidjson::Value& command) {
    MQTTManager* manager = MQTTManager::getInstance();
    const rapidjson::Value& payload = payloadOf(command);
    std::unique_ptr<MQTTCommand> request = MQTTCommand::createForMarkHelp();
    request->setUserId(senderOf(command));
    auto* fields = request->getPayloadAs<MHCommandPayload>();
    fields->help_type = JsonAccess::getString(payload, "type");
    fields->help_request_id = JsonAccess::getString(payload, "help_request_id");
    fields->author_name = JsonAccess::getString(payload, "author_name");
    fields->author_role = JsonAccess::getInt(payload, "author_role");
    fields->author_level = JsonAccess::getInt(payload, "author_level");
    fields->guild_id = JsonAccess::getString(payload, "guild_id");
    fields->created = JsonAccess::getInt64(payload, "created");
    fields->world_object_id = JsonAccess::getString(payload, "world_object_id");
    fields->world_object_model_id = JsonAccess::getString(payload, "world_object_model_id");
    fields->help_limit = manager->getGuildData()->helper_limit;
    fields->help_count = 0;
    fields->requester_user_id = request->getUserId();
    const bool own = isOwn(command);
    fields->shown = own;
    if (own) answer(0);
    offerToGuildMenu(request.get(), GuildCommandEffects::kHelpTab);
    manager->backupMQTTCommand(std::move(request));
}

void GuildHelpCommandHandler::handle(const rapidjson::Value& command) {
    const std::string helper = senderOf(command);
    // The player's own help changed the request when it was sent.
    if (helper == _userId) return;
    const rapidjson::Value* helpRequest = JsonAccess::getObject(payloadOf(command), "help_request");
    if (!helpRequest || !helpRequest->IsObject()) {
        eng::log("Help answer without a help request; ignored");
        return;
    }
    const std::string requester = JsonAccess::getString(*helpRequest, "user_id");
    const std::string requestId = JsonAccess::getString(*helpRequest, "help_request_id");
    MQTTManager* manager = MQTTManager::getInstance();
    if (requester != _userId) {
        manager->addMarkHelpCommandHelpCount(requestId, helper);
        return;
    }
    if (manager->addMarkHelpCommandHelpCount(requestId, helper)) {
        applyHelpOnOwnRequest(helper, *helpRequest);
    }
    // The built-in friend's help is the one queued help, waiting for this.
    if (helper == _randyUserID) answer(0);
}

void GuildHelpCommandHandler::applyHelpOnOwnRequest(const std::string& helperUserId,
                                                    const rapidjson::Value& helpRequest) {
    const GuildData* guild = MQTTManager::getInstance()->getGuildData();
    // Only the player's guild may speed up the player's machines; the
    // built-in friend's help stands in for a member's.
    if (!guild->getMember(helperUserId) && helperUserId != _randyUserID) {
        eng::log("Help from %s, who is not in the guild; ignored", helperUserId.c_str());
        return;
    }
    const int boost = guild->getBoostPerHelp();
    GuildCommandEffects& effects = GuildCommandEffects::get();
    effects.helpMachine(JsonAccess::getString(helpRequest, "world_object_id"), helperUserId,
                        static_cast<int64_t>(boost) * 1000);
    std::string name = guild->getGuildMemberName(helperUserId);
    if (!guild->getMember(helperUserId)) name = kUnknownHelperName;
    const std::string object = text(
        "worldObject." + JsonAccess::getString(helpRequest, "world_object_model_id") + ".name");
    const std::string boostText = std::to_string(boost);
    std::string message;
    if (JsonAccess::getString(helpRequest, "type") == MHCommandPayload::PRODUCTION) {
        message = " " + text("guild.prodhelpalert.head") + " " + object + " " +
                  text("guild.prodhelpalert.body") + " " + boostText + " " +
                  text("guild.prodhelpalert.tail") + " ";
    } else {
        message = " " + text("guild.conshelpalert.head") + " " + object + " " +
                  text("guild.conshelpalert.body") + boostText + " " +
                  text("guild.conshelpalert.tail") + " ";
    }
    effects.addHelpNotice(name + " ", message);
}

void GuildJoinResponseCommandHandler::handle(const rapidjson::Value& command) {
    if (isOwn(command)) {
        const rapidjson::Value& payload = payloadOf(command);
        const rapidjson::Value* dialogs = JsonAccess::getArray(payload, "dialog");
        const rapidjson::Value* guild = JsonAccess::getObject(payload, "guild");
        if (guild && guild->IsObject()) {
            static const rapidjson::Value noDialogs(rapidjson::kArrayType);
            MQTTManager::getInstance()->setData(
                dialogs && dialogs->IsArray() ? *dialogs : noDialogs, *guild);
        } else {
            eng::log("Join answer without a guild; nothing joined");
        }
    }
    GuildCommandEffects& effects = GuildCommandEffects::get();
    effects.closeJoinPopup();
    effects.sendTutorialMessage("guild_join_tutorial", "joined");
    effects.updateMainUI();
}

void GuildJoinRefusedCommandHandler::handle(const rapidjson::Value& command) {
    eng::log("The guild join was refused with %d; no guild joined",
             JsonAccess::getInt(payloadOf(command), "error_code"));
    GuildCommandEffects::get().joinRefused();
}

void MQTTErrorHandler::handle(const rapidjson::Value& command) {
    int code = JsonAccess::getInt(payloadOf(command), "error_code");
    if (code == 0) {
        eng::log("MQTT error without an error code; answered as %d", kMissingErrorCode);
        code = kMissingErrorCode;
    }
    answer(code);
}

// ---- roadside trade ----

void PostTransactionCommandHandler::handle(const rapidjson::Value& command) {
    if (std::unique_ptr<SaleOrder> order = transactionOf(payloadOf(command))) {
        SaleOrderManager::getInstance()->handleMQTTSaleOrderPublish(std::move(order));
    }
    if (isOwn(command)) answer(0);
}

void PostTransactionAdCommandHandler::handle(const rapidjson::Value& command) {
    if (isOwn(command)) answer(0);
}

void CompleteTransactionCommandHanlder::handle(const rapidjson::Value& command) {
    std::unique_ptr<SaleOrder> order = transactionOf(payloadOf(command));
    const std::string transactionId = order ? order->market_transition_id : std::string();
    if (order) SaleOrderManager::getInstance()->handleMQTTSaleOrderComplete(std::move(order));
    if (!isOwn(command)) return;
    if (!_answered.insert(transactionId).second) {
        eng::log("Completion of %s arrived again; already answered", transactionId.c_str());
        return;
    }
    answer(0);
}

void CompleteTransactionConflictCommandHandler::handle(const rapidjson::Value&) {
    SaleOrderManager::getInstance()->handleMQTTSaleOrderError();
    answer(0);
}

void CollectTransactionCommandHandler::handle(const rapidjson::Value& command) {
    if (isOwn(command)) answer(0);
}

void DeleteTransactionCommandHandler::handle(const rapidjson::Value& command) {
    if (std::unique_ptr<SaleOrder> order = transactionOf(payloadOf(command))) {
        SaleOrderManager::getInstance()->handleMQTTSaleOrderDelete(std::move(order));
    }
    if (isOwn(command)) answer(0);
}
