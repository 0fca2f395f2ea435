/*
 * Builds topic names by joining fixed text around an id; the builders do not check the id, so
 * isSafeTopicLevel has to be asked first.
 */
#include "game/net/mqtt_topics.h"

std::string MQTTTopics::request(const std::string& userId) {
    return "private/command/" + userId + "/server/request";
}

std::string MQTTTopics::response(const std::string& userId) {
    return "private/command/" + userId + "/server/response";
}

std::string MQTTTopics::error(const std::string& userId) {
    return "private/command/" + userId + "/server/response/error";
}

std::string MQTTTopics::marketUpdate(const std::string& marketId) {
    return "public/market/" + marketId + "/update";
}

std::string MQTTTopics::guildMessages(const std::string& guildId) {
    return "public/guild/" + guildId + "/messages";
}

std::string MQTTTopics::guildUpdate(const std::string& guildId) {
    return "public/guild/" + guildId + "/update";
}

// "U1" gives "U1-market-1", whose update topic is "public/market/U1-market-1/update".
std::string MQTTTopics::marketIdOf(const std::string& userId) { return userId + "-market-1"; }

bool MQTTTopics::isSafeTopicLevel(const std::string& id) {
    // An empty id would leave an empty level, as in "public/guild//update".
    if (id.empty()) return false;
    for (char c : id) {
        if (c == '/' || c == '+' || c == '#' || c == '\0') return false;
    }
    return true;
}
