#include "server/src/mqtt_commands.h"

#include "server/src/action_rules.h"
#include "server/src/data_set.h"
#include "server/src/ids.h"
#include "server/src/json_util.h"
#include "server/src/mqtt_commands_internal.h"
#include "server/src/player_repo.h"
#include "server/src/server_core.h"

#include <chrono>
#include <vector>

namespace farmsrv {
namespace mqttcmd {

namespace {
std::string refusalText(const char* type, const std::string& userId, int code) {
    return commandText(type, userId, [&](JsonWriter& w) { writeNumber(w, "error_code", code); });
}
}  // namespace

std::string errorText(const std::string& userId, int code) {
    return refusalText("mqtt-error", userId, code);
}

std::optional<std::string> idMember(const rapidjson::Value& p, const char* name) {
    std::optional<std::string> v = textMember(p, name);
    if (!v || !isOpaqueId(*v)) {
        return std::nullopt;
    }
    return v;
}

PlayerState loadOrThrow(ServerCore& core, const std::string& userId) {
    std::optional<PlayerState> s = loadPlayer(core.db, userId);
    if (!s) {
        throw Refusal{kCodeNotFound, "no such user " + userId};
    }
    return *s;
}

}  // namespace mqttcmd

namespace {

using namespace mqttcmd;

using Handler = void (*)(ServerCore&, const Command&, Answer&);

// Too many commands: the sender is over its rate.
constexpr int kCodeTooManyCommands = 429;

int64_t steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Kind {
    Handler handler;
    bool queued;  // answered through the client's queue: exactly one answer, even a refusal
    // A direct command whose refusal the client waits for, told on the error
    // topic under this type of its own (no queued command takes it for its
    // answer); null when a refusal is told nothing.
    const char* refusalType = nullptr;
};

Kind kindOf(const ServerCore& core, const Command& c) {
    if (c.type == "help") {
        return c.userId == core.data.npcUserId() ? Kind{builtInHelp, true}
                                                 : Kind{memberHelp, false};
    }
    static const std::vector<std::pair<std::string, Kind>> kinds = {
        {"post-transaction", {postTransaction, true}},
        {"post-transaction-ad", {postTransactionAd, true}},
        {"complete-transaction", {completeTransaction, true}},
        {"collect-transaction", {collectTransaction, true}},
        {"delete-transaction", {deleteTransaction, true}},
        {"mark-help", {markHelp, true}},
        {"join-guild", {joinGuild, false, "join-guild-refused"}},
        {"guild-message", {guildMessage, false}},
    };
    for (const auto& [type, kind] : kinds) {
        if (type == c.type) {
            return kind;
        }
    }
    return {nullptr, false};
}

// The refusal the sender is told, if any, on its error topic.
void addRefusal(Answer& answer, const Kind& kind, const std::string& sender, int code) {
    const char* type = kind.queued ? "mqtt-error" : kind.refusalType;
    if (type != nullptr) {
        answer.add(errorTopic(sender), refusalText(type, sender, code), 1);
    }
}

}  // namespace

std::string requestTopicPattern() { return "private/command/+/server/request"; }
std::string responseTopic(const std::string& u) {
    return "private/command/" + u + "/server/response";
}
std::string errorTopic(const std::string& u) { return responseTopic(u) + "/error"; }
std::string marketTopic(const std::string& u) { return "public/market/" + u + "-market-1/update"; }
std::string guildMessagesTopic(const std::string& g) { return "public/guild/" + g + "/messages"; }
std::string guildUpdateTopic(const std::string& g) { return "public/guild/" + g + "/update"; }

void handleMqttCommand(ServerCore& core, Publisher& out, const std::string& topic,
                       const std::string& payload) {
    const std::string prefix = "private/command/";
    const std::string suffix = "/server/request";
    if (topic.size() <= prefix.size() + suffix.size() ||
        topic.compare(0, prefix.size(), prefix) != 0 ||
        topic.compare(topic.size() - suffix.size(), suffix.size(), suffix) != 0) {
        logLine("mqtt: ignored a message on " + topic);
        return;
    }
    Command c;
    c.sender = topic.substr(prefix.size(), topic.size() - prefix.size() - suffix.size());
    rapidjson::Document doc;
    const bool parsed = parseJson(payload, doc, nullptr);
    c.type = parsed ? textMember(doc, "type").value_or("") : std::string();
    c.userId = parsed ? textMember(doc, "user_id").value_or("") : std::string();
    c.payload = parsed ? findMember(doc, "payload") : nullptr;

    std::lock_guard<std::mutex> lock(core.mutex);
    if (!isAccountId(c.sender) || !userExists(core.db, c.sender)) {
        logLine("mqtt: ignored a command from unknown sender " + c.sender);
        return;
    }
    const Kind kind = kindOf(core, c);
    if (kind.handler == nullptr) {
        // Without a known type there is no telling whether the client waits for an answer.
        logLine("mqtt: ignored a command of unknown type from " + c.sender);
        return;
    }
    // Before anything is stored. Chat and the other direct commands are
    // refused on the error topic too: a flood is told, and an honest client
    // never comes near the rate.
    const RateVerdict verdict = core.commandLimiter.take(c.sender, steadyNowMs());
    if (verdict != RateVerdict::Taken) {
        if (verdict == RateVerdict::FirstRefusal) {
            logLine("mqtt: " + c.sender +
                    " is over its command rate; its commands are refused until it slows down");
        }
        out.publish(errorTopic(c.sender), errorText(c.sender, kCodeTooManyCommands), 1);
        return;
    }
    Answer answer;
    try {
        const bool builtIn = c.type == "help" && kind.queued;
        if (c.userId != c.sender && !builtIn) {
            throw Refusal{kCodeForbidden, "user_id is not the topic's account"};
        }
        if (c.payload == nullptr || !c.payload->IsObject()) {
            throw Refusal{kCodeMalformed, "no payload object"};
        }
        Transaction tx(core.db);
        kind.handler(core, c, answer);
        tx.commit();
    } catch (const Refusal& r) {
        logLine("mqtt: " + c.type + " from " + c.sender + " refused with " +
                std::to_string(r.code) + ": " + r.why);
        answer = Answer{};
        addRefusal(answer, kind, c.sender, r.code);
    } catch (const std::exception& e) {
        logLine("mqtt: " + c.type + " from " + c.sender + " failed: " + e.what());
        answer = Answer{};
        addRefusal(answer, kind, c.sender, 500);
    }
    // Published under the lock, so one client's answers leave in the order its commands came.
    for (const Publication& p : answer.publications()) {
        out.publish(p.topic, p.payload, p.qos);
    }
}

}  // namespace farmsrv
