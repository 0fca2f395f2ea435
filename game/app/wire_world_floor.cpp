/*
 * Fills the callbacks through which the world, object and service code reaches the scenes, the
 * menus and the tutorial manager. wireWorldFloor() first sets up the world side, with its class
 * map, menu factory and save point, and then the HUD, scene and tutorial ports. The lambdas
 * capture nothing, so whatever they act on is looked up when they run, not when they are set.
 */
#include "engine/scene/director.h"
#include "game/app/exit_menu.h"
#include "game/app/floor_wiring_parts.h"
#include "game/app/game_scene.h"
#include "game/app/game_scene_managers.h"
#include "game/app/touch_filter.h"
#include "game/objects/world_object_kinds.h"
#include "game/services/hud_port.h"
#include "game/services/scene_port.h"
#include "game/services/tutorial_port.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/farm/game_object_long_press_menu.h"
#include "game/ui/hud/scene_hud_port.h"
#include "game/world/game_object.h"
#include "game/world/gameplay_layer.h"

namespace {

void wireWorld() {
    initWorldObjectClassMap();
    GameObject::setLongPressMenuFactory(
        [](GameObject* owner) -> eng::Node* { return GameObjectLongPressMenu::create(owner); });
    // The managers are asked at each save, so a stand-in put behind
    // GameSceneManagers::getInstance() is the one that saves.
    GameplayLayer::setSavePoint([] {
        // One save is these four calls in this order, with the actions pushed and sent before the
        // three writes. Dropping one leaves its data out of every save made through this point.
        GameSceneManagers* managers = GameSceneManagers::getInstance();
        managers->pushAndSendActions();
        managers->writeHelperList();
        managers->writeTutorialProgress();
        managers->writeGuildData();
    });
}

void wireServices() {
    HudPort::fill(std::make_unique<SceneHudPort>());

    ScenePort& scene = scenePort();
    scene.loadOtherWorld = [](const std::string& userId) {
        // The cast gives null when no scene is running or when the running one is not a GameScene;
        // the request is then dropped without a message. changeToPlayerWorld below does the same.
        auto* game = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
        if (game) game->loadOtherWorld(userId);
    };
    scene.createFreezeNode = []() -> eng::Node* {
        TouchFilter* freeze = TouchFilter::create();
        // The filter is marked for freezing before the caller receives it. A failed creation is
        // passed on as null, so the caller has to test the node.
        if (freeze) freeze->setIsUsedForFreeze(true);
        return freeze;
    };
    scene.openExitMenu = [] { ExitMenu::tryOpen(); };
    scene.changeToPlayerWorld = [] {
        auto* game = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
        if (game) game->changeToPlayerWorld();
    };

    tutorialPort().sendMessageToListener = [](const std::string& key, const std::string& message) {
        TutorialManager::getInstance()->sendMessageToListener(key, message);
    };
}

}  // namespace

// The seams game/world and game/services declare for their calls upward.
void wireWorldFloor() {
    wireWorld();
    wireServices();
}
