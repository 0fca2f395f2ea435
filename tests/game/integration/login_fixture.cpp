/*
 * Runs the game's server link without a real game loop, one hand-made frame at a time.
 * runSequence() puts the connect machine in a first state, and runUntil() then steps the director
 * and the managers until the machine rests or time runs out. Those managers are singletons that
 * outlive a test, so SetUp and TearDown both put them back to idle with the same settings.
 */
#include "tests/game/integration/login_fixture.h"

#include <chrono>
#include <thread>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/net/connect_states.h"
#include "game/net/mqtt_link_settings.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/server_link_settings.h"

namespace logintest {

namespace {
constexpr int kRetryCap = 3;
constexpr int kTimeout = 5;
constexpr auto kFrame = std::chrono::milliseconds(10);
}  // namespace

void LoginTest::SetUp() {
    // A failure here skips the test body but not TearDown, which then resets pointers that are
    // still null.
    ASSERT_GT(harness().httpPort(), 0) << harness().error();
    useNewDevice();
    pointAtHarness();
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::Director::getInstance()->mainLoop(0.0f);
    SendActionManager::getInstance()->reset();
    SendActionManager::getInstance()->setData(kRetryCap, kTimeout, kTimeout);
    ServerActionManager::getInstance()->setData(3);
    connect()->getStateMachine()->changeState(ServerIdleState::getInstance());
    connect()->setConnectServerCallback(&callback);
}

void LoginTest::TearDown() {
    // The callback is a member of the fixture, so the singleton must drop it before the fixture is
    // destroyed.
    connect()->setConnectServerCallback(nullptr);
    connect()->getStateMachine()->changeState(ServerIdleState::getInstance());
    eng::HttpClient::destroyInstance();
    // Completions still queued run now, before the sending queue is reset, and not in the next
    // test's frames.
    eng::MainThreadQueue::getInstance()->drain();
    SendActionManager::getInstance()->reset();
    SendActionManager::getInstance()->setData(kRetryCap, kTimeout, kTimeout);
    ServerActionManager::getInstance()->setData(3);
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->drain();
    _storage.reset();
    _users.reset();
    _settings.reset();
}

void LoginTest::pointAtHarness() {
    serverDomain = "http://127.0.0.1:" + std::to_string(harness().httpPort()) + "/";
    mqttDomain = "127.0.0.1";
    mqttPort = harness().brokerPort();
}

void LoginTest::useNewDevice() {
    // The old guards go first: assigning straight from make_unique would build the new one while
    // the old still stood.
    _storage.reset();
    _users.reset();
    _settings.reset();
    _settings = std::make_unique<farmtest::SettingsSandbox>();
    _users = std::make_unique<farmtest::FreshUserData>();
    _storage = std::make_unique<farmtest::FreshStorage>();
}

bool LoginTest::runUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    const float dt = std::chrono::duration<float>(kFrame).count();
    // done() is checked before the clock, so a condition met in the last frame still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        eng::Director::getInstance()->mainLoop(dt);
        if (pumpLink) {
            SendActionManager::getInstance()->update(dt);
            connect()->update(dt);
        }
        if (pumpBroker) MQTTManager::getInstance()->update(dt);
        std::this_thread::sleep_for(kFrame);
    }
    return true;
}

bool LoginTest::runUntilResting(double seconds) {
    auto resting = [this] {
        State<ConnectServerManager>* state = connect()->getStateMachine()->getCurrentState();
        // ErrorState also ends the wait, so a failed sequence returns false at once instead of
        // using up its seconds.
        return state == ServerIdleState::getInstance() || state == ErrorState::getInstance();
    };
    return runUntil(resting, seconds) &&
           connect()->getStateMachine()->getCurrentState() == ServerIdleState::getInstance();
}

bool LoginTest::runSequence(State<ConnectServerManager>* first, double seconds) {
    // The machine must leave idle here, or runUntilResting() would succeed without a single frame.
    connect()->getStateMachine()->changeState(first);
    return runUntilResting(seconds);
}

bool LoginTest::login() { return runSequence(GetGameParameterState::getInstance()); }

}  // namespace logintest
