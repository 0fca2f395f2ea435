#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/recording_platform_bridge.h"
#include "game/net/connect_server_manager.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/game/net/net_fixture.h"

namespace nettest {

// The text of a file under tests/game/net/fixtures/.
std::string readNetFixture(const std::string& name);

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

// A server of the contract's shapes for the connect requests: the account
// is unknown until a register post arrives, bundles come from the fixtures,
// and action batches are answered action by action. Replies can be queued
// per request kind to play failures first. Safe to script between frames
// while the server thread answers.
class ScriptedConnectServer {
public:
    // The connect kinds, plus the action batches that are not registers.
    static constexpr int kActionBatch = 100;

    // The kind of a request as the game sends it; -1 for none.
    static int kindOf(const ServerRequest& request);

    LocalGameServer::Handler handler();

    void setAccountKnown(bool known);
    // The "code" of the register answer's element.
    void setRegisterCode(int code);
    // The next answers to requests of this kind, before the normal one.
    void queueReplies(int kind, int count, const ServerReply& reply);

    ServerReply answer(const ServerRequest& request);

private:
    std::mutex _mutex;
    bool _accountKnown = false;
    int _registerCode = 0;
    std::map<int, std::deque<ServerReply>> _queued;
};

// A connect manager at rest with a recording callback, stored settings of
// the test's own, fresh player records and storage, and a recording Java
// side.
class ConnectTest : public NetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ConnectServerManager* connect() { return ConnectServerManager::getInstance(); }
    State<ConnectServerManager>* currentState() {
        return connect()->getStateMachine()->getCurrentState();
    }
    // Starts a sequence at its first state.
    void start(State<ConnectServerManager>* first) {
        connect()->getStateMachine()->changeState(first);
    }
    // Frames (answers delivered, then the machine's update) until the machine
    // rests in ServerIdleState or ErrorState; false when it has not after
    // maxFrames.
    bool runUntilResting(int maxFrames = 60);
    // One frame.
    void frame();
    // The paths the server saw, with "POST " in front of posts.
    std::vector<std::string> seenPaths() const;

    LocalGameServer& startScriptedServer();

    ScriptedConnectServer script;
    RecordingConnectCallback callback;
    std::shared_ptr<eng::RecordingPlatformBridge> platform =
        std::make_shared<eng::RecordingPlatformBridge>();

private:
    std::unique_ptr<farmtest::SettingsSandbox> _settings;
    std::unique_ptr<farmtest::FreshUserData> _users;
    std::unique_ptr<farmtest::FreshStorage> _storage;
    LocalGameServer* _server = nullptr;
};

}  // namespace nettest
