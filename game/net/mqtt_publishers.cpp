// The commands the player publishes, each on the player's request topic.

#include "engine/core/log.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/string_builder.h"
#include "game/net/analytics_sink.h"
#include "game/net/json_text.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"

namespace {
// QoS 0 delivers at most once, so chat and direct help can be lost on the way without being sent
// again.
constexpr int kDirectGuildQos = 0;
// QoS 2 delivers exactly once, so a join is neither lost nor doubled between client and broker
// while their session lasts.
constexpr int kJoinGuildQos = 2;
// The name, role and level that publishFakeHelp() sends in place of a real member's.
const char kFakeHelperName[] = "Wrenna";
constexpr int kFakeHelperRole = 1;
constexpr int kFakeHelperLevel = 99;

// {"type":T,"user_id":U,"payload":{...}} without blanks; every text value is
// escaped, since names, chat and ids all come from players or the server.
class CommandWriter {
public:
    // Leaves the payload object open for the field methods, which write in call order; finish()
    // closes it. Type T, user U and one text field a with value b give
    // {"type":"T","user_id":"U","payload":{"a":"b"}}.
    CommandWriter(const std::string& type, const std::string& userId) {
        _out.append("{\"type\":");
        JsonText::appendString(&_out, type);
        _out.append(",\"user_id\":");
        JsonText::appendString(&_out, userId);
        _out.append(",\"payload\":{");
    }
    void text(const char* key, const std::string& value) {
        // The parameter hides the method of the same name, hence this->.
        this->key(key);
        JsonText::appendString(&_out, value);
    }
    void number(const char* key, long long value) {
        this->key(key);
        _out.append(value);
    }
    // A number the server reads as decimal text.
    void quotedNumber(const char* key, long long value) {
        // A price of 25 goes out as "25", where number() would write a bare 25.
        this->key(key);
        _out.append("\"");
        _out.append(value);
        _out.append("\"");
    }
    void boolean(const char* key, bool value) {
        this->key(key);
        _out.append(value ? "true" : "false");
    }
    void textArray(const char* key, const std::vector<std::string>& values) {
        this->key(key);
        _out.append("[");
        for (size_t i = 0; i < values.size(); ++i) {
            // The comma precedes each value but the first, so two values give ["a","b"] and an
            // empty list gives [].
            if (i > 0) _out.append(",");
            JsonText::appendString(&_out, values[i]);
        }
        _out.append("]");
    }
    std::string finish() {
        // Closes the payload and then the envelope. Call it once, after the last field: a second
        // call would append both braces again.
        _out.append("}}");
        return std::string(_out.getData(), static_cast<size_t>(_out.getSize()));
    }

private:
    void key(const char* name) {
        // _first holds back the comma before the first field, whichever method writes it.
        if (!_first) _out.append(",");
        _first = false;
        _out.append("\"");
        // Names are written unescaped, unlike values, so callers must pass plain literals without
        // quotes or backslashes.
        _out.append(name);
        _out.append("\":");
    }

    StringBuilder _out{256};
    bool _first = true;
};

// Gives the command's payload as the wanted kind, or null after logging the mismatch under the
// publisher's name. Publishers call it before anything else, so a mismatched command pushes no
// action and sends nothing.
template <typename Payload>
const Payload* payloadOf(const MQTTCommand& command, const char* publisher) {
    const Payload* payload = command.getPayloadAs<Payload>();
    if (!payload) {
        eng::log("%s: a \"%s\" command has no payload of its kind; not sent", publisher,
                 command.getType().c_str());
    }
    return payload;
}

long long serverTimeMs() {
    return static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
}
}  // namespace

void MQTTManager::pushQueuedCommand(const std::string& text) {
    // Bypasses publish() and its waiting list: order and sending are up to the action queue, and
    // no QoS is chosen here.
    SendActionManager::getInstance()->pushMQTTCommand(_requestTopic, text);
}

void MQTTManager::joinGuild() {
    CommandWriter writer(MQTTCommand::joinGuildType, _userId);
    // The payload repeats the user id that already stands in the envelope.
    writer.text("user_id", _userId);
    publish(_requestTopic, writer.finish(), kJoinGuildQos);
}

void MQTTManager::publishGuildMessage(const MQTTCommand& command) {
    const auto* payload = payloadOf<GuildMessageCommandPayload>(command, "publishGuildMessage");
    if (!payload) return;
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("content", payload->content);
    writer.text("author_name", payload->author_name);
    writer.number("author_role", payload->author_role);
    writer.number("author_level", payload->author_level);
    // The guild comes from the manager's current record, not from the command, so a command built
    // earlier still carries the guild known at the moment of sending.
    writer.text("guild_id", _guildData.guild_id);
    writer.number("created", payload->created);
    // With the link down the text waits in publish() as already written; later guild changes do
    // not alter it.
    publish(_requestTopic, writer.finish(), kDirectGuildQos);
}

void MQTTManager::publishGuildHelp(const MQTTCommand& command) {
    const auto* payload = payloadOf<GuildHelpCommandPayload>(command, "publishGuildHelp");
    if (!payload) return;
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("author_name", payload->author_name);
    writer.number("author_role", payload->author_role);
    writer.number("author_level", payload->author_level);
    writer.text("guild_id", _guildData.guild_id);
    writer.text("author_user_id", payload->author_user_id);
    writer.text("help_request_id", payload->help_request_id);
    writer.text("world_object_id", payload->world_object_id);
    writer.text("world_object_model_id", payload->world_object_model_id);
    writer.number("created", payload->created);
    publish(_requestTopic, writer.finish(), kDirectGuildQos);
    // publish() reports no result, so the help is counted even if its message is still waiting for
    // a connection.
    trackHelpGiven(*payload);
}

void MQTTManager::trackHelpGiven(const GuildHelpCommandPayload& help) const {
    if (_debug) return;
    AnalyticsSink& tracker = AnalyticsSink::get();
    tracker.trackHelpOthersEvent(help.help_type, help.world_object_model_id, help.help_request_id);
    // This help completes the member's request when it was the last one missing.
    MQTTCommand* request = getMarkHelpCommand(help.help_request_id);
    // The request may no longer be in the buffer. In that case only the help event above is
    // tracked, since there is no count to judge completion by.
    const auto* marked = request ? request->getPayloadAs<MHCommandPayload>() : nullptr;
    // help_count must not include this help yet. With a limit of 10, a count of 9 passes because 9
    // equals 10 - 1, while 8 leaves one more to come and 10 was complete before.
    if (!marked || marked->help_count != marked->help_limit - 1) return;
    const int64_t now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    // A creation time at or after the current server time gives 0 instead of a negative duration.
    const int64_t elapsedMs = now > marked->created ? now - marked->created : 0;
    // The event takes whole seconds, rounded down: 90500 ms becomes 90.
    tracker.trackHelpCompletedEvent(help.help_type, help.world_object_model_id,
                                    help.help_request_id, static_cast<int>(elapsedMs / 1000));
    tracker.trackHelpNotificationSent(help.help_type, help.world_object_model_id,
                                      help.help_request_id);
}

void MQTTManager::publishGuildMarkHelp(const MQTTCommand& command) {
    const auto* payload = payloadOf<MHCommandPayload>(command, "publishGuildMarkHelp");
    if (!payload) return;
    // Must come before pushQueuedCommand() below, because the command waits behind what is already
    // queued. Pushed later, these actions would reach the server after the help request.
    ServerActionManager::getInstance()->pushAllActions();
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("help_request_id", payload->help_request_id);
    // The kind of help, inside the payload; it is separate from the envelope's "type", which names
    // the command.
    writer.text("type", payload->help_type);
    writer.text("world_object_id", payload->world_object_id);
    writer.text("world_object_model_id", payload->world_object_model_id);
    writer.text("author_name", payload->author_name);
    writer.number("author_role", payload->author_role);
    writer.number("author_level", payload->author_level);
    writer.text("guild_id", _guildData.guild_id);
    writer.textArray("production_ids", payload->production_ids);
    writer.number("created", payload->created);
    pushQueuedCommand(writer.finish());
    // Debug runs still send the request and leave out only the analytics.
    if (!_debug) {
        AnalyticsSink::get().trackHelpRequestedEvent(
            payload->help_type, payload->world_object_model_id, payload->help_request_id);
    }
}

void MQTTManager::publishPostTransaction(const MQTTCommand& command) {
    const auto* payload =
        payloadOf<PostTransactionCommandPayload>(command, "publishPostTransaction");
    if (!payload) return;
    // Puts the player's general action into the queue first, so the sale is handled after it. The
    // other market publishers keep the same order.
    ServerActionManager::getInstance()->pushGeneralAction();
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("market_transaction_id", payload->market_transaction_id);
    writer.text("item_id", payload->item_id);
    // Price, quantity and position are sent as text: 3 pieces at 120 become "quantity":"3" and
    // "price":"120".
    writer.quotedNumber("price", payload->price);
    writer.quotedNumber("quantity", payload->quantity);
    writer.quotedNumber("position", payload->position);
    writer.text("market_id", payload->market_id);
    writer.text("seller_user_id", payload->seller_user_id);
    pushQueuedCommand(writer.finish());
}

void MQTTManager::publishPostTransactionAd(const MQTTCommand& command) {
    const auto* payload =
        payloadOf<PostTransactionAdCommandPayload>(command, "publishPostTransactionAd");
    if (!payload) return;
    ServerActionManager::getInstance()->pushGeneralAction();
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("market_transaction_id", payload->market_transaction_id);
    writer.quotedNumber("timestamp", payload->timestamp);
    // The stored number becomes a JSON boolean: 0 gives false, and 1 or another nonzero value
    // gives true.
    writer.boolean("is_instant", payload->instant != 0);
    pushQueuedCommand(writer.finish());
}

void MQTTManager::publishCompleteTransaction(const MQTTCommand& command) {
    const auto* payload =
        payloadOf<CompleteTransactionCommandPayload>(command, "publishCompleteTransaction");
    if (!payload) return;
    ServerActionManager::getInstance()->pushGeneralAction();
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("market_transaction_id", payload->market_transaction_id);
    // The buyer is taken from the payload, independently of the user id in the envelope.
    writer.text("buyer_user_id", payload->buyer_user_id);
    pushQueuedCommand(writer.finish());
}

void MQTTManager::publishCollectTransaction(const MQTTCommand& command) {
    const auto* payload =
        payloadOf<TransactionIdCommandPayload>(command, "publishCollectTransaction");
    if (!payload) return;
    ServerActionManager::getInstance()->pushGeneralAction();
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("market_transaction_id", payload->market_transaction_id);
    // Collecting and deleting send the same payload, a lone transaction id. The type in the
    // envelope is what tells the server which is meant.
    pushQueuedCommand(writer.finish());
}

void MQTTManager::publishDeleteTransaction(const MQTTCommand& command) {
    // A collect command has this payload kind too, so it would pass the check and go out under its
    // own type. The caller has to hand over the right command.
    const auto* payload =
        payloadOf<TransactionIdCommandPayload>(command, "publishDeleteTransaction");
    if (!payload) return;
    ServerActionManager::getInstance()->pushGeneralAction();
    CommandWriter writer(command.getType(), command.getUserId());
    writer.text("market_transaction_id", payload->market_transaction_id);
    pushQueuedCommand(writer.finish());
}

void MQTTManager::publishFakeHelp(const std::string& helpRequestId, const std::string&,
                                  const std::string& worldObjectId, const std::string& modelId) {
    // The helper's id stands in the envelope and as the author, while the message still travels on
    // the player's own request topic.
    CommandWriter writer(MQTTCommand::guildHelpType, _randyUserID);
    writer.text("author_name", kFakeHelperName);
    writer.number("author_role", kFakeHelperRole);
    writer.number("author_level", kFakeHelperLevel);
    writer.text("guild_id", _guildData.guild_id);
    writer.text("author_user_id", _randyUserID);
    writer.text("help_request_id", helpRequestId);
    writer.text("world_object_id", worldObjectId);
    writer.text("world_object_model_id", modelId);
    // No command object supplies a creation time here, so the current server time is used.
    writer.number("created", serverTimeMs());
    // Queued, unlike a real member's help in publishGuildHelp(). No action is pushed ahead of it,
    // so it waits only behind what the queue already holds.
    pushQueuedCommand(writer.finish());
}
