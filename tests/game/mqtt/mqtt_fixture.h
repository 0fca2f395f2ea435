#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/net/mqtt_manager.h"
#include "tests/game/mqtt/broker_process.h"

namespace mqtttest {

constexpr const char kPlayer[] = "u1";
constexpr const char kToken[] = "tok3n-Secret";
// A frame of simulated time; exact in binary, so timers add up exactly.
constexpr float kFrameSeconds = 0.125f;
// Simulated seconds to wait for something the broker passes on. Each frame
// lets a little real time pass; small packets can sit for tens of
// milliseconds in the sockets.
constexpr float kDeliveryWait = 30.0f;

struct Received {
    std::string topic;
    std::string payload;
};

// A manager of its own for each test, behind getInstance(), that also
// records what reaches it.
class LinkUnderTest : public MQTTManager {
public:
    LinkUnderTest() { replaceInstance(this); }
    ~LinkUnderTest() override { replaceInstance(nullptr); }
    void didReceiveMessage(std::string payload, std::string topic) override {
        received.push_back({topic, payload});
        MQTTManager::didReceiveMessage(payload, topic);
    }
    std::vector<std::string> payloadsOn(const std::string& topic) const;
    std::vector<Received> received;
};

// A broker holding the player's login, a running scene and a manual clock.
// Frames advance the simulated time by kFrameSeconds and let a little real
// time pass, so the back-off runs far faster than real time; while the link
// waits for the broker's answer, a frame lasts as long in real time as it
// does in simulated time, so the connect time-out never expires early.
class MqttTest : public ::testing::Test {
protected:
    MqttTest();
    void SetUp() override;
    void TearDown() override;

    void frame();
    // Frames until done() holds or `limit` simulated seconds have passed.
    bool runUntil(const std::function<bool()>& done, float limit);
    void runFor(float seconds);

    eng::ManualClock clock;
    BrokerProcess broker;

private:
    eng::ScopedClock _installed;
};

}  // namespace mqtttest
