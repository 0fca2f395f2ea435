/*
 * Plays the game server for the connect tests and drives the connect state machine frame by frame.
 * A request is sorted into a kind by method, path and body; a queued reply of that kind is played
 * first, and otherwise a stock answer is built from constants, fixture files or the posted
 * actions. The server thread answers while the test thread scripts, so one mutex guards the
 * account flag, the register code and the queues. The test fixture resets shared managers around
 * each test, and its frame step delivers answers before it updates the machine.
 */
#include "tests/game/net/connect_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/net/connect_states.h"
#include "game/net/server_action_manager.h"
#include "game/world/world_object_manager.h"

namespace nettest {

namespace {

constexpr const char kPrefix[] = "/brackenly_1";
constexpr const char kUnknownAccount[] = R"({"state":{"code":0},"data":{"token":"","user":null}})";
constexpr const char kGameParameter[] =
    R"({"state":{"code":0,"timestamp":"2017-05-03 14:07:09"},"data":null})";
constexpr const char kNoGuild[] = R"({"state":{"code":0},"data":[]})";

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::string readNetFixture(const std::string& name) {
    // The environment variable wins over the built-in default. A file that can't be opened gives
    // an empty string here, not a failure, so a wrong root shows up later as an empty answer or
    // bundle.
    const char* root = std::getenv("FARM_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) +
                       "/tests/game/net/fixtures/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// ---- ScriptedConnectServer ----

int ScriptedConnectServer::kindOf(const ServerRequest& request) {
    const std::string prefix = kPrefix;
    const std::string& path = request.path;
    if (request.method == "POST") {
        if (path != prefix + "/action/1") return -1;
        // Registers and ordinary batches share one path, so only the body tells them apart. The
        // search matches the exact text, so type has to be the first key of the action, written
        // without spaces.
        return request.body.find(R"({"type":"register")") != std::string::npos
                   ? ConnectServerManager::REGISTER_ACCOUNT
                   : kActionBatch;
    }
    if (path == prefix + "/static-data/game-parameter/1")
        return ConnectServerManager::GAME_PARAMETER;
    if (startsWith(path, prefix + "/user/1/user-id/")) return ConnectServerManager::USER_DATA;
    if (startsWith(path, prefix + "/bundle/market/advertisement/world/mastery/static-data/1/")) {
        return ConnectServerManager::BUNDLE_DATA;
    }
    if (startsWith(path, prefix + "/guild/1/")) return ConnectServerManager::GUILD_DATA;
    // This prefix and the next can't both match: after market/ one goes on with daily-store and
    // the other with 1/, so their order doesn't matter.
    if (startsWith(path, prefix + "/bundle/world-visit/market/daily-store/1/")) {
        return ConnectServerManager::NPC_WORLD_BUNDLE_DATA;
    }
    if (startsWith(path, prefix + "/bundle/world-visit/market/1/")) {
        return ConnectServerManager::FRIEND_WORLD_BUNDLE_DATA;
    }
    return -1;
}

LocalGameServer::Handler ScriptedConnectServer::handler() {
    // The handler holds a bare pointer to this object, which must outlive the requests it answers.
    return [this](const ServerRequest& request, size_t) { return answer(request); };
}

void ScriptedConnectServer::setAccountKnown(bool known) {
    std::lock_guard<std::mutex> lock(_mutex);
    _accountKnown = known;
}

void ScriptedConnectServer::setRegisterCode(int code) {
    std::lock_guard<std::mutex> lock(_mutex);
    _registerCode = code;
}

void ScriptedConnectServer::queueReplies(int kind, int count, const ServerReply& reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (int i = 0; i < count; ++i) _queued[kind].push_back(reply);
}

ServerReply ScriptedConnectServer::answer(const ServerRequest& request) {
    std::lock_guard<std::mutex> lock(_mutex);
    const int kind = kindOf(request);
    std::deque<ServerReply>& queued = _queued[kind];
    // A queued reply bypasses the switch, so its side effects don't happen: a queued register
    // answer doesn't make the account known. Unknown requests have the kind -1 and can be scripted
    // the same way.
    if (!queued.empty()) {
        ServerReply reply = queued.front();
        queued.pop_front();
        return reply;
    }
    switch (kind) {
        case ConnectServerManager::GAME_PARAMETER:
            return ServerReply::answer(200, kGameParameter);
        case ConnectServerManager::USER_DATA:
            return ServerReply::answer(
                200, _accountKnown ? readNetFixture("user_data.json") : kUnknownAccount);
        case ConnectServerManager::REGISTER_ACCOUNT:
            // Code 0 makes later user data requests return the stored user. Another code travels
            // inside a 200 answer whose state code is still 0, so the refusal shows only in the
            // action's own element.
            if (_registerCode == 0) _accountKnown = true;
            return ServerReply::answer(
                200, R"({"state":{"code":0},"data":[{"action":"register","code":)" +
                         std::to_string(_registerCode) + "}]}");
        case ConnectServerManager::BUNDLE_DATA:
            return ServerReply::answer(200, readNetFixture("own_bundle.json"));
        case ConnectServerManager::GUILD_DATA:
            return ServerReply::answer(200, kNoGuild);
        case ConnectServerManager::FRIEND_WORLD_BUNDLE_DATA:
            return ServerReply::answer(200, readNetFixture("friend_bundle.json"));
        case ConnectServerManager::NPC_WORLD_BUNDLE_DATA:
            return ServerReply::answer(200, readNetFixture("npc_bundle.json"));
        case kActionBatch:
            return ServerReply::answer(200, answerAllActions(parsePostedBatch(request.body)));
        default:
            return ServerReply::answer(404, R"({"state":{"code":404},"data":null})");
    }
}

// ---- ConnectTest ----

void ConnectTest::SetUp() {
    NetTest::SetUp();
    _settings = std::make_unique<farmtest::SettingsSandbox>();
    _users = std::make_unique<farmtest::FreshUserData>();
    _storage = std::make_unique<farmtest::FreshStorage>();
    eng::PlatformBridge::install(platform);
    start(ServerIdleState::getInstance());
    connect()->setConnectServerCallback(&callback);
    WorldObjectManager::getInstance()->cleanWorldObjectData();
    WorldObjectManager::getInstance()->cleanOtherWorldObjectData();
}

void ConnectTest::TearDown() {
    // The callback is a member of this test while the connect manager outlives it, so the pointer
    // goes before the last state change.
    connect()->setConnectServerCallback(nullptr);
    start(ServerIdleState::getInstance());
    // Leaves the push timers at zero, as a fresh process has them.
    ServerActionManager* actions = ServerActionManager::getInstance();
    actions->setPushGeneralAcionInterval(0.0f);
    actions->setPushTransitionActionInterval(0.0f);
    actions->update(0.0f);
    actions->setPushTransitionActionInterval(ServerActionManager::kDefaultTransitionInterval);
    // Also ends the HTTP client, so the next test's starts with the default
    // time-outs.
    NetTest::TearDown();
    eng::PlatformBridge::install(nullptr);
    _storage.reset();
    _users.reset();
    _settings.reset();
}

LocalGameServer& ConnectTest::startScriptedServer() {
    LocalGameServer& server = startServer(script.handler());
    _server = &server;
    return server;
}

void ConnectTest::frame() {
    deliver();
    connect()->update(0.0f);
}

bool ConnectTest::runUntilResting(int maxFrames) {
    // A frame runs before the check, so a machine already at rest still gets one, and a maxFrames
    // of 0 gives false.
    for (int i = 0; i < maxFrames; ++i) {
        frame();
        if (currentState() == ServerIdleState::getInstance() ||
            currentState() == ErrorState::getInstance()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ConnectTest::seenPaths() const {
    std::vector<std::string> paths;
    // Empty until startScriptedServer has set the pointer; a server started another way is not
    // listed here.
    if (!_server) return paths;
    for (const ServerRequest& request : _server->received()) {
        paths.push_back((request.method == "POST" ? "POST " : "") + request.path);
    }
    return paths;
}

}  // namespace nettest
