#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/mqtt_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

// An MQTT manager that records what it publishes instead of sending it, put
// behind MQTTManager::getInstance() for the test's life.
class RecordingMQTTManager : public MQTTManager {
public:
    struct Publication {
        std::string topic;
        std::string message;
        int qos = 0;
    };

    RecordingMQTTManager() { replaceInstance(this); }
    ~RecordingMQTTManager() override { replaceInstance(nullptr); }
    void publish(const std::string& topic, const std::string& message, int qos) override {
        published.push_back({topic, message, qos});
    }

    std::vector<Publication> published;
};

// The player "U1" logged in (not connected), a running scene, an empty
// action queue and a writable directory of the test's own.
class MqttCommandTest : public ::testing::Test {
protected:
    static constexpr const char* kPlayer = "U1";

    void SetUp() override;
    void TearDown() override;

    // A queued command is in flight, waiting for its answer.
    void putCommandInFlight();
    bool answered() const;
    bool failed() const;
    void receive(const std::string& topic, const std::string& json);
    // Joins the guild "G1" with the given helper limit and members.
    void joinGuild(int helperLimit, const std::string& membersJson = "[]",
                   const std::string& dialogsJson = "[]");
    std::string guildUpdateTopic() const { return "public/guild/G1/update"; }
    std::string guildMessagesTopic() const { return "public/guild/G1/messages"; }
    std::string responseTopic() const { return "private/command/U1/server/response"; }
    std::string errorTopic() const { return "private/command/U1/server/response/error"; }
    std::string ownMarketTopic() const { return "public/market/U1-market-1/update"; }

    farmtest::TempDir _dir;
    farmtest::LogCapture _log;
    std::unique_ptr<RecordingMQTTManager> _manager;
};
