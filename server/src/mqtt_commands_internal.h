// Pieces the command files share: the command as it arrived, its answer,
// the refusal that becomes the one "mqtt-error" answer, and the handlers.
#pragma once

#include "server/src/json_util.h"
#include "server/src/market_repo.h"
#include "server/src/player_state.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

namespace farmsrv {

struct ServerCore;

namespace mqttcmd {

constexpr int64_t kClientClockSlackMs = 10LL * 60 * 1000;

struct Publication {
    std::string topic;
    std::string payload;
    int qos;
};

// A command as it arrived, with the sender taken from its topic.
struct Command {
    std::string sender;
    std::string type;
    std::string userId;  // the payload's claim, checked against the sender
    const rapidjson::Value* payload;
};

// The outcome of one command: what to publish once the change is committed.
class Answer {
public:
    void add(const std::string& topic, const std::string& payload, int qos) {
        out_.push_back({topic, payload, qos});
    }
    const std::vector<Publication>& publications() const { return out_; }

private:
    std::vector<Publication> out_;
};

// A refusal of a command; for a queued one it becomes an "mqtt-error" with the code.
struct Refusal {
    int code;
    std::string why;
};

// {"type": type, "user_id": user, "payload": {...}} with the payload written by `body`.
template <typename Body>
std::string commandText(const std::string& type, const std::string& userId, Body body) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    writeText(w, "type", type);
    writeText(w, "user_id", userId);
    w.Key("payload");
    w.StartObject();
    body(w);
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

std::string errorText(const std::string& userId, int code);
std::optional<std::string> idMember(const rapidjson::Value& p, const char* name);
// The stored player, or a 404 refusal.
PlayerState loadOrThrow(ServerCore& core, const std::string& userId);

// The roadside market.
void postTransaction(ServerCore& core, const Command& c, Answer& a);
void postTransactionAd(ServerCore& core, const Command& c, Answer& a);
void completeTransaction(ServerCore& core, const Command& c, Answer& a);
void collectTransaction(ServerCore& core, const Command& c, Answer& a);
void deleteTransaction(ServerCore& core, const Command& c, Answer& a);

// The guild.
void markHelp(ServerCore& core, const Command& c, Answer& a);
void memberHelp(ServerCore& core, const Command& c, Answer& a);
void builtInHelp(ServerCore& core, const Command& c, Answer& a);
void joinGuild(ServerCore& core, const Command& c, Answer& a);
void guildMessage(ServerCore& core, const Command& c, Answer& a);

}  // namespace mqttcmd
}  // namespace farmsrv
