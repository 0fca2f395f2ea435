/*
 * Takes a visit from the screen's entry to the hand-over to the game scene. Entering cleans out
 * the other world's data and then sets the connect machine going for the kind of user being
 * visited. update() advances the bar and that machine, builds the world once the data is in, then
 * switches the scene and removes the screen. Two flags mark the finished stages.
 */
#include "game/app/change_world_loading_screen.h"

#include "engine/core/log.h"
#include "game/app/error_popup.h"
#include "game/app/game_scene.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_sequence.h"
#include "game/net/connect_server_manager.h"
#include "game/net/connect_states.h"
#include "game/net/mqtt_manager.h"
#include "game/world/world_object_manager.h"

bool ChangeWorldLoadingScreen::init() {
    if (!VisitLoadingScreen::init()) return false;
    scheduleUpdate();
    return true;
}

void ChangeWorldLoadingScreen::onEnter() {
    VisitLoadingScreen::onEnter();
    eng::log("ChangeWorldLoadingScreen Screen onEnter");
    // Cleaning comes before fetching, so it cannot remove data that belongs to the new visit.
    initFromRootNode();
    loadDataToNode();
}

void ChangeWorldLoadingScreen::initFromRootNode() {
    VisitLoadingScreen::initFromRootNode();
    WorldObjectManager::getInstance()->cleanOtherWorldObjectData();
}

void ChangeWorldLoadingScreen::loadDataToNode() {
    _isDataComplete = false;
    // Nothing is fetched in this mode, so the next update() goes straight on to building the
    // world.
    if (_debug) {
        _isDataComplete = true;
        return;
    }
    ConnectServerManager* connect = ConnectServerManager::getInstance();
    switch (WorldObjectManager::getInstance()->getCurWorldUserType()) {
        // The user id is handed over before the state change, so that it is already in place when
        // the fetch state starts.
        case WorldObjectManager::FRIEND:
            connect->setFriendUserId(_userId);
            connect->getStateMachine()->changeState(GetFriendWorldBundleDataState::getInstance());
            MQTTManager::getInstance()->subscrideMarketTopic(_userId + "-market-1");
            break;
        case WorldObjectManager::NPC:
            connect->setNPCUserId(_userId);
            connect->getStateMachine()->changeState(GetNPCWorldBundleDataState::getInstance());
            break;
        default:
            eng::log("ChangeWorldLoadingScreen: %s is nobody to visit", _userId.c_str());
            break;
    }
}

void ChangeWorldLoadingScreen::update(float dt) {
    advanceBar(dt);
    if (!_debug && advanceConnectMachine(dt)) _isDataComplete = true;
    if (_isDataComplete && !_isWorldObjectComplete) {
        if (!WorldObjectManager::getInstance()->initOtherWorld()) {
            // As when the fetch fails: the visit never completes and the
            // popup's reconnect button is the way on.
            eng::log("ChangeWorldLoadingScreen: the visited farm could not be built");
            ErrorPopup::tryOpen();
            // _isWorldObjectComplete is still false, so without this the next frame would try the
            // build again.
            unscheduleUpdate();
            return;
        }
        _isWorldObjectComplete = true;
    }
    if (!(_isDataComplete && _isWorldObjectComplete)) return;
    eng::log("Loading Data done");
    // This needs the parent, so it comes before removeFromParent(). Under any other kind of parent
    // the switch is skipped and the screen still goes away.
    if (auto* game = dynamic_cast<GameScene*>(getParent())) game->changeToOtherWorld();
    eng::log("Loading Complete");
    setInputEnabled(true);
    // Removal may release this object, so no member is used after it.
    removeFromParent();
    eng::log("Loading remove");
}
