/*
 * Puts the server link of each test on the fixture's recording network and returns the shared
 * singletons to a neutral state afterwards. SetUp() changes settings only after the base scene
 * exists, and TearDown() undoes them before the base takes that scene down.
 */
#include "tests/game/app/app_scene_fixture.h"

#include <chrono>

#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"
#include "engine/render/texture_cache.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_server_manager.h"
#include "game/net/connect_states.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/server_link_settings.h"

namespace farmtest {

void AppSceneTest::SetUp() {
    UiSceneTest::SetUp();
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
    eng::HttpClient::getInstance()->setTransport(network);
    serverDomain = "http://127.0.0.1:9/";
    _debug = false;
}

void AppSceneTest::TearDown() {
    // Nothing queued here may reach the next test.
    ServerActionManager::getInstance()->pushGeneralAction();
    SendActionManager* queue = SendActionManager::getInstance();
    queue->reset();
    eng::HttpClient::destroyInstance();
    eng::MainThreadQueue::getInstance()->drain();
    // The state machine and its retry count live in a singleton, so a connect left half done would
    // carry over.
    ConnectServerManager::getInstance()->getStateMachine()->changeState(
        ServerIdleState::getInstance());
    ConnectServerManager::getInstance()->resetRetryCount();
    _debug = false;
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(true);
    UiSceneTest::TearDown();
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame.
bool AppSceneTest::framesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(5));
        frame();
    }
    return done();
}

}  // namespace farmtest
