/*
 * Prepares the broker, the player's level and an empty scene, then moves the manager, the
 * simulated clock and the scene forward together. frame() is the only place where time passes for
 * all three, and runUntil() and runFor() are built on it, so a test that runs no frames leaves
 * simulated time standing.
 */
#include "tests/game/mqtt/mqtt_fixture.h"

#include <chrono>
#include <thread>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/mqtt_states.h"

namespace mqtttest {

std::vector<std::string> LinkUnderTest::payloadsOn(const std::string& topic) const {
    std::vector<std::string> payloads;
    for (const Received& r : received) {
        if (r.topic == topic) payloads.push_back(r.payload);
    }
    return payloads;
}

// A fixed start, in microseconds, makes each run begin at the same time. _installed is declared
// last, so the clock exists before it is installed and is still there when it is taken out.
MqttTest::MqttTest() : clock(1493791629LL * 1000000LL), _installed(&clock) {}

void MqttTest::SetUp() {
    ASSERT_TRUE(broker.start({{kPlayer, kToken}})) << broker.error();
    // Below this level the manager makes no attempt to connect.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, MQTTManager::kMinLevel);
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::Director::getInstance()->mainLoop(0.0f);
}

void MqttTest::TearDown() {
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->drain();
}

void MqttTest::frame() {
    MQTTManager* manager = MQTTManager::getInstance();
    manager->update(kFrameSeconds);
    clock.advanceMicros(static_cast<int64_t>(kFrameSeconds * 1e6));
    eng::Director::getInstance()->mainLoop(kFrameSeconds);
    // While an answer of the broker decides the next state, simulated time
    // must not run ahead of real time: on a loaded machine the broker may
    // take longer than the connect time-out's worth of quick frames.
    State<MQTTManager>* state = manager->getStateMachine()->getCurrentState();
    const bool waiting =
        state == MQTTManagerConnect::getInstance() || state == MQTTManagerDisconnect::getInstance();
    // Waiting costs the full 125 ms of a frame; otherwise 2 ms do, about 62 times faster than real
    // time.
    const auto pause = waiting ? std::chrono::milliseconds(static_cast<int>(kFrameSeconds * 1000))
                               : std::chrono::milliseconds(2);
    std::this_thread::sleep_for(pause);
}

bool MqttTest::runUntil(const std::function<bool()>& done, float limit) {
    // Tests before each frame, so a condition that already holds costs none. A limit of 1.0 allows
    // at most 8 frames, and the last one is still looked at.
    for (float t = 0.0f; t < limit; t += kFrameSeconds) {
        if (done()) return true;
        frame();
    }
    return done();
}

void MqttTest::runFor(float seconds) {
    runUntil([] { return false; }, seconds);
}

}  // namespace mqtttest
