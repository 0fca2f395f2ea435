// Players on the shared server's broker: the topics the game uses, a fixture
// that connects a player as the game does, and a command sent with its first
// answer read back.
#pragma once

#include "tests/server/game_client.h"
#include "tests/server/mqtt_client.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace servertest {

// How long to wait for a message that must not come.
constexpr int kQuietMs = 600;

inline std::string requestTopic(const std::string& u) {
    return "private/command/" + u + "/server/request";
}
inline std::string responseTopic(const std::string& u) {
    return "private/command/" + u + "/server/response";
}
inline std::string errorTopic(const std::string& u) { return responseTopic(u) + "/error"; }
inline std::string marketTopic(const std::string& u) {
    return "public/market/" + u + "-market-1/update";
}

inline std::string typeOf(const MqttMessage& m) {
    rapidjson::Document d;
    d.Parse(m.payload.c_str());
    return d.HasParseError() || !d.IsObject() || !d.HasMember("type") ? "<not JSON>"
                                                                      : text(d["type"]);
}

// A command as the game writes it: {"type", "user_id", "payload": {members}}.
inline std::string commandJson(const std::string& type, const std::string& userId,
                               const std::string& members) {
    return "{\"type\":\"" + type + "\",\"user_id\":\"" + userId + "\",\"payload\":{" + members +
           "}}";
}

class ServerMqtt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
        port = sharedHarness().brokerPort();
        client = std::make_unique<TestClient>(sharedHarness().httpPort());
    }

    // Connects as the player with its token and subscribes what the game subscribes.
    void connectPlayer(MqttTestClient& mqtt, const Player& p,
                       const std::vector<std::string>& extra) {
        ASSERT_EQ(mqtt.connectWithin(port, p.id(), p.token(), 5000), 0);
        for (const std::string& topic :
             {responseTopic(p.id()), errorTopic(p.id()), marketTopic(p.id())}) {
            ASSERT_TRUE(mqtt.subscribe(topic, 1, 2000)) << topic;
        }
        for (const std::string& topic : extra) {
            ASSERT_TRUE(mqtt.subscribe(topic, 1, 2000)) << topic;
        }
    }

    // The roadside shop opens at level 7; the market commands wait for it.
    static void setLevel(const Player& p, int level) {
        runSql(sharedHarness().dbPath(), "UPDATE users SET user_level=" + std::to_string(level) +
                                             " WHERE user_id='" + p.id() + "'");
    }

    // A queued command of the player's on its own topic; "topic type" of its
    // answer, "<none>" without one in time. The answer is the first message
    // on the player's own answer or error topic, or of the command's type: a
    // market broadcast of an earlier step may still come in first on a busy
    // machine.
    static std::string send(MqttTestClient& mqtt, const Player& p, const std::string& type,
                            const std::string& members) {
        mqtt.clear();
        mqtt.publish(requestTopic(p.id()), commandJson(type, p.id(), members), 2);
        for (size_t count = 1; mqtt.waitForMessages(count, 3000); ++count) {
            const MqttMessage got = mqtt.messages()[count - 1];
            if (typeOf(got) == type || got.topic == responseTopic(p.id()) ||
                got.topic == errorTopic(p.id()))
                return got.topic + " " + typeOf(got);
        }
        ADD_FAILURE() << "no answer to " << type;
        return std::string("<none>");
    }

    int port = 0;
    std::unique_ptr<TestClient> client;
};

}  // namespace servertest
