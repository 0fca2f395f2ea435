/*
 * Passes calls on to the managers that do the work, so that GameScene reaches its start-up and
 * per-frame managers through one object. That object can be exchanged with replaceInstance, which
 * turns the scene's calls elsewhere without touching the managers. The only state held here is the
 * exchanged pointer and the default instance.
 */
#include "game/app/game_scene_managers.h"

#include "game/data/orders/advertisement_manager.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/social/helper_list_file_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/tutorials/tutorial_manager.h"

namespace {

// Null means the default instance is used. The object is not owned or deleted here, so it must
// outlive its use.
GameSceneManagers* standInInstance = nullptr;

}  // namespace

GameSceneManagers* GameSceneManagers::getInstance() {
    if (standInInstance) return standInInstance;
    // Made on the first call that finds no replacement, and kept for the rest of the process.
    static GameSceneManagers* instance = new GameSceneManagers();
    return instance;
}

void GameSceneManagers::replaceInstance(GameSceneManagers* standIn) { standInInstance = standIn; }

void GameSceneManagers::updateAdvertisements(float dt) {
    AdvertisementManager::getInstance()->update(dt);
}

void GameSceneManagers::updateMQTT(float dt) { MQTTManager::getInstance()->update(dt); }

void GameSceneManagers::updateSendActions(float dt) {
    SendActionManager::getInstance()->update(dt);
}

void GameSceneManagers::updateServerActions(float dt) {
    ServerActionManager::getInstance()->update(dt);
}

void GameSceneManagers::updateTruckOrders(float dt) {
    TruckOrderManager::getInstance()->update(dt);
}

void GameSceneManagers::updateRequests(float dt) { RequestManager::getInstance()->update(dt); }

void GameSceneManagers::prepareActionQueues() {
    // The results go unused: the calls are there for what asking for each instance sets up.
    SendActionManager::getInstance();
    ServerActionManager::getInstance();
}

void GameSceneManagers::enableMQTT() { MQTTManager::getInstance()->enableMQTT(); }

void GameSceneManagers::startTutorials() { TutorialManager::getInstance()->init(); }

void GameSceneManagers::pushAndSendActions() {
    // Pushed first, so that the send can include it.
    ServerActionManager::getInstance()->pushGeneralAction();
    SendActionManager::getInstance()->sendAction();
}

void GameSceneManagers::writeHelperList() {
    HelperListFileManager::getInstance()->writeHelperIDListToFile();
}

void GameSceneManagers::writeTutorialProgress() {
    TutorialManager::getInstance()->writeTutorialProgressToFile();
}

void GameSceneManagers::writeGuildData() { MQTTManager::getInstance()->writeDataToFile(); }
