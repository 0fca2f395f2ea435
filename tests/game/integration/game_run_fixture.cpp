/*
 * Runs the real game from loading scene to farm on top of the login fixture, judging progress by
 * the director's running scene and the connect machine's state. A start asks for a new loading
 * scene, waits until that scene runs, then waits for the farm.
 */
#include "tests/game/integration/game_run_fixture.h"

#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "game/app/error_popup.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_scene.h"
#include "game/net/connect_states.h"
#include "game/world/world_object_manager.h"

namespace logintest {

void GameRunTest::SetUp() {
    LoginTest::SetUp();
    pumpLink = false;
    eng::UserDefault::getInstance()->setBoolForKey(IntroStoryLayer::kReadStoryKey, true);
}

void GameRunTest::TearDown() {
    // The world manager is a singleton that outlives the scenes, so its map root is cleared too.
    eng::Director::getInstance()->reset();
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    LoginTest::TearDown();
}

void GameRunTest::useNewPlayer() {
    useNewDevice();
    eng::UserDefault::getInstance()->setBoolForKey(IntroStoryLayer::kReadStoryKey, true);
}

bool GameRunTest::farmShows() {
    return gameScene() &&
           ConnectServerManager::getInstance()->getStateMachine()->getCurrentState() ==
               ServerIdleState::getInstance() &&
           !ErrorPopup::findOpen();
}

bool GameRunTest::loadingLeadsToTheFarm() {
    // Waiting for the loading scene first matters on a restart: the old farm could otherwise
    // satisfy farmShows at once.
    return runUntil(
               [] {
                   return dynamic_cast<LoadingScene*>(
                              eng::Director::getInstance()->getRunningScene()) != nullptr;
               },
               5.0) &&
           runUntil(farmShows, 60.0);
}

bool GameRunTest::startGame() { return LoadingScene::restartGame() && loadingLeadsToTheFarm(); }

GameScene* GameRunTest::gameScene() {
    return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
}

}  // namespace logintest
