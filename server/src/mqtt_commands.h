// The responder's side of the MQTT commands: each command that arrives on a
// player's request topic is checked, applied and answered.
#pragma once

#include <string>

namespace farmsrv {

struct ServerCore;
class Publisher;

// The sender is the account in the topic "private/command/<U>/server/request",
// never the payload's "user_id". Every queued command gets exactly one answer;
// a direct command gets its relay, or nothing when it is refused.
void handleMqttCommand(ServerCore& core, Publisher& out, const std::string& topic,
                       const std::string& payload);

// Topics.
std::string requestTopicPattern();
std::string responseTopic(const std::string& userId);
std::string errorTopic(const std::string& userId);
std::string marketTopic(const std::string& userId);
std::string guildMessagesTopic(const std::string& guildId);
std::string guildUpdateTopic(const std::string& guildId);

}  // namespace farmsrv
