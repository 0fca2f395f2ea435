#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "game/net/action_response_listener.h"
#include "game/net/mqtt_manager.h"
#include "tests/game/net/local_game_server.h"

namespace nettest {

// 2017-05-03 06:07:09 UTC, which the server writes as 2017-05-03 14:07:09.
constexpr long long kNowSeconds = 1493791629;
constexpr unsigned long long kNowMs = kNowSeconds * 1000ULL;
constexpr const char kUserId[] = "u1";
constexpr const char kToken[] = "tok3n-Secret";

// A fixed clock with the server time equal to it, a running scene for the
// error popup, the player "u1" with a login token, and an action writer and
// a sending queue emptied and set to their defaults.
class NetTest : public ::testing::Test {
protected:
    NetTest();
    void SetUp() override;
    void TearDown() override;

    // Starts a local server and points serverDomain at it.
    LocalGameServer& startServer(LocalGameServer::Handler handler);
    // Lets every request sent so far finish and runs their completions, as
    // the next frames would.
    void deliver();
    // One queue step (2 s of frames) and its answer.
    void step();
    // "Error <code>" of the open error popup, "" when none is open.
    std::string popupText() const;
    int popupCount() const;

    eng::ManualClock clock;

private:
    eng::ScopedClock _installed;
    std::unique_ptr<LocalGameServer> _server;
};

// Records every answer it is given.
class RecordingListener : public ActionResponseListener {
public:
    void onActionResponse(int code, const rapidjson::Value&) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Stands in for the broker link and records what the queue publishes.
class RecordingMqtt : public MQTTManager {
public:
    struct Publication {
        std::string topic;
        std::string message;
        int qos;
    };
    RecordingMqtt() { replaceInstance(this); }
    ~RecordingMqtt() override { replaceInstance(nullptr); }
    void publish(const std::string& topic, const std::string& message, int qos) override {
        published.push_back({topic, message, qos});
    }
    std::vector<Publication> published;
};

}  // namespace nettest
