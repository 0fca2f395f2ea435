#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/connect_server_manager.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/server/server_harness.h"

namespace logintest {

// The outcomes a connect sequence reported, in order: "register", "finish"
// and "error <code>".
class RecordingConnectCallback : public ConnectServerCallback {
public:
    void networkErrorCallback(int code) override {
        events.push_back("error " + std::to_string(code));
    }
    void regiesterAccountCallback() override { events.push_back("register"); }
    void finishConnectServerCallback() override { events.push_back("finish"); }
    std::vector<std::string> events;
};

// The game's server link against the development server and its broker
// (started once for the program on free loopback ports), in real time: a
// running scene, stored settings of the test's own (a fresh device, so a
// fresh account), fresh player records and storage.
class LoginTest : public ::testing::Test {
protected:
    static servertest::ServerHarness& harness() { return servertest::sharedHarness(); }

    void SetUp() override;
    void TearDown() override;

    // Points the game at the harness's server and broker (again after a
    // restart, which moves the server to another port).
    void pointAtHarness();
    // Stored settings of another device: the next start-up makes another
    // account.
    void useNewDevice();

    // Frames of 10 ms (completions, the sending queue, the connect machine,
    // and the broker link when asked) until done() holds; false after the
    // time given.
    bool runUntil(const std::function<bool()>& done, double seconds = 20.0);
    // Frames until the machine rests; true when it rests in ServerIdleState.
    bool runUntilResting(double seconds = 20.0);
    // Starts a sequence at its first state and runs it until the machine
    // rests.
    bool runSequence(State<ConnectServerManager>* first, double seconds = 20.0);
    bool login();

    ConnectServerManager* connect() { return ConnectServerManager::getInstance(); }

    RecordingConnectCallback callback;
    bool pumpBroker = false;
    // Off while a real loading or game scene runs: those move the sending
    // queue and the connect machine themselves.
    bool pumpLink = true;

private:
    std::unique_ptr<farmtest::SettingsSandbox> _settings;
    std::unique_ptr<farmtest::FreshUserData> _users;
    std::unique_ptr<farmtest::FreshStorage> _storage;
};

}  // namespace logintest
