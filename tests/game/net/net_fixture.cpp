/*
 * Puts the network singletons into a known state before each test and clears them afterwards, so
 * that tests can share one process. A test starts a local server, queues work and calls step(),
 * which advances the sending queue by one interval and then lets deliver() run the completions on
 * the test's own thread.
 */
#include "tests/game/net/net_fixture.h"

#include <chrono>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"
#include "engine/scene/director.h"
#include "game/app/error_popup.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/connect_server_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/server_link_settings.h"

namespace nettest {

namespace {
constexpr int kTestRetryCap = 3;
constexpr int kTestTimeout = 5;
}  // namespace

// The clock counts in microseconds, hence the factor. It is declared before _installed, which
// takes its address.
NetTest::NetTest() : clock(kNowSeconds * 1000000LL), _installed(&clock) {}

void NetTest::SetUp() {
    ServerTimeManager::getInstance()->setServerTime(kNowMs);
    account_user_id = kUserId;
    ConnectServerManager::getInstance()->setUserSession(kToken);
    serverDomain = "http://127.0.0.1:9/";
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::Director::getInstance()->mainLoop(0.0f);
    SendActionManager::getInstance()->reset();
    SendActionManager::getInstance()->setData(kTestRetryCap, kTestTimeout, kTestTimeout);
    ServerActionManager::getInstance()->setData(3);
}

void NetTest::TearDown() {
    // Ends every transfer still waiting on a server before the server goes.
    eng::HttpClient::destroyInstance();
    // Runs leftover completions now, so that none of them reaches the queue of the next test.
    eng::MainThreadQueue::getInstance()->drain();
    _server.reset();
    SendActionManager::getInstance()->reset();
    SendActionManager::getInstance()->setData(kTestRetryCap, kTestTimeout, kTestTimeout);
    ServerActionManager::getInstance()->setData(3);
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->drain();
}

LocalGameServer& NetTest::startServer(LocalGameServer::Handler handler) {
    // A second call in the same test destroys the earlier server, so a reference returned before
    // is no longer valid.
    _server = std::make_unique<LocalGameServer>(std::move(handler));
    serverDomain = _server->baseUrl();
    return *_server;
}

void NetTest::deliver() {
    // A failed ASSERT returns from deliver() only; the calling test goes on.
    ASSERT_TRUE(eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(20)));
    eng::MainThreadQueue::getInstance()->drain();
}

void NetTest::step() {
    SendActionManager::getInstance()->update(SendActionManager::kStepInterval);
    deliver();
}

std::string NetTest::popupText() const {
    ErrorPopup* popup = ErrorPopup::findOpen();
    return popup ? popup->getErrorText() : "";
}

int NetTest::popupCount() const {
    int count = 0;
    // Looks at direct children of the running scene only, which is where an open popup is counted.
    for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren()) {
        if (child->getName() == ErrorPopup::kNodeName) ++count;
    }
    return count;
}

}  // namespace nettest
