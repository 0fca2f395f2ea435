/*
 * Builds the farm scene and switches it between the player's own farm and a visited one. init
 * builds the farm objects when given a map, adds the gameplay layer, touch handler and HUD, and
 * starts the per-frame step that runs the managers. A visit goes through loadOtherWorld, whose
 * loading screen does the fetching, then changeToOtherWorld, and ends in changeToPlayerWorld. The
 * player's layer stays a child all along and is only hidden. The touch handler holds a pointer to
 * the layer in use, so each swap has to set it again.
 */
#include "game/app/game_scene.h"

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "game/app/change_world_loading_screen.h"
#include "game/app/floor_wiring.h"
#include "game/app/game_scene_managers.h"
#include "game/app/go_back_loading_screen.h"
#include "game/app/other_world_layer.h"
#include "game/app/touch_filter.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/roadside_shop.h"
#include "game/services/menu_loader.h"
#include "game/services/platform_info_manager.h"
#include "game/services/track_event_manager.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/hud/main_ui.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"
#include "game/world/world_object_manager.h"

// The path is fixed here, from the value _padPhone has at this moment: with "pad" it is
// UI/pad/loading_page_changeworld.csb. A later change of _padPhone does not reach it.
GameScene::GameScene()
    : _changeWorldLoadingScreenName(kChangeWorldLoadingScreenName),
      _changeWorldLayoutPath("UI/" + _padPhone + "/loading_page_changeworld.csb") {}

GameScene* GameScene::create() { return eng::createAutoreleased<GameScene>(); }

GameScene* GameScene::create(eng::Node* farmMap) {
    return eng::createAutoreleased<GameScene>(farmMap);
}

bool GameScene::init() { return init(nullptr); }

bool GameScene::init(eng::Node* farmMap) {
    if (!eng::Scene::init()) return false;
    // Made without the application too (benchmarks, the gallery).
    wireFloors();
    // Built before the layers: the farm objects' per-frame steps are then
    // enabled first and run before the gameplay layer's, whose depth sort
    // sees the objects where their own steps left them.
    if (farmMap && !WorldObjectManager::getInstance()->initGameObjects(farmMap)) {
        // This early, no layer has been added and the per-frame step is not yet scheduled.
        eng::log("GameScene: the farm could not be built on its map");
        return false;
    }
    _gameLayerZ = 1;
    _otherWorldTouchFilterZ = 2;
    _otherWorldLayerZ = 3;
    _gameMapTouchHandlerZ = 4;
    _mainUIZ = 5;

    addChild(GameplayLayer::create(), _gameLayerZ, GameplayLayer::kNodeName);
    addChild(GameplayTouchHandler::create(), _gameMapTouchHandlerZ,
             GameplayTouchHandler::kNodeName);
    addChild(MainUI::create(), _mainUIZ, MainUI::kNodeName);
    // Both nodes are found by name among the children, so this has to follow the addChild calls.
    pointerRegister();

    if (!_debug) GameSceneManagers::getInstance()->prepareActionQueues();
    scheduleUpdate();
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        Utils::createBackButtonListener(), this);

    UserDataManager* users = UserDataManager::getInstance();
    TrackEventManager* track = TrackEventManager::getInstance();
    // The user id and the properties are set ahead of the login event, so that they are in place
    // when it is tracked.
    track->setUserId(users->getUserData(UserDataManager::PLAYER).user_id);
    track->setBasicProperty(users->getUserLevel(UserDataManager::PLAYER), "",
                            users->getDaySineInstall(UserDataManager::PLAYER), 0, 0, 0, 0, 0, 0, 0,
                            PlatformInfoManager::getInstance()->getMobileMainType());
    track->trackLoginEvent();

    setProductionUIScaleFactor(MenuScaleMoment::GAME_SCENE, _padPhone);
    return true;
}

void GameScene::onEnterTransitionDidFinish() {
    eng::Scene::onEnterTransitionDidFinish();
    // A zero delay: the tutorials start on the next frame, not during the
    // transition.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.0f), eng::CallFunc::create([] {
                                        GameSceneManagers::getInstance()->startTutorials();
                                    })));
    GameSceneManagers::getInstance()->enableMQTT();
    // Set only once the transition is over, and before the delayed tutorials start.
    _isTouchable = true;
    logUnlocks();
}

void GameScene::logUnlocks() {
    const StaticDataManager* data = StaticDataManager::getInstance();
    for (int level = 2; level <= 8; ++level) {
        eng::trace("Level %d", level);
        const LevelUpStaticData* record = data->getLevelUpStaticData(level);
        // A level without a record still has its heading line in the trace, but no unlocks.
        if (!record) continue;
        for (const UnlockItem& unlock : record->object_unlocks) {
            eng::trace("Unlock worldObject %s Level %d Qty %d", unlock.item_id.c_str(),
                       unlock.level, unlock.quantity);
        }
        for (const UnlockItem& unlock : record->item_unlocks) {
            eng::trace("Unlock products %s Level %d Qty %d", unlock.item_id.c_str(), unlock.level,
                       unlock.quantity);
        }
    }
}

void GameScene::update(float dt) {
    // init skips preparing the action queues under the same flag, so the managers are not stepped
    // either.
    if (_debug) return;
    GameSceneManagers* managers = GameSceneManagers::getInstance();
    managers->updateAdvertisements(dt);
    managers->updateMQTT(dt);
    managers->updateSendActions(dt);
    managers->updateServerActions(dt);
    managers->updateTruckOrders(dt);
    managers->updateRequests(dt);
}

void GameScene::pointerRegister() {
    auto* handler = getChildByName<GameplayTouchHandler*>(GameplayTouchHandler::kNodeName);
    auto* layer = getChildByName<GameplayLayer*>(GameplayLayer::kNodeName);
    // With no gameplay layer the handler is given null instead of keeping the pointer it had.
    if (handler) handler->setGameplayLayer(layer);
}

namespace {

constexpr const char kTouchFilterName[] = "TouchFilter";
constexpr const char kVisitTutorialKey[] = "visit_otherworld_tutorial";
constexpr const char kVisitTutorialMessage[] = "changeworld";

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

}  // namespace

void GameScene::loadOtherWorld(const std::string& userId) {
    eng::Scene* scene = runningScene();
    // The loading screen's name on the running scene marks a visit in progress; a second request,
    // say from a double tap, ends here.
    if (!scene || scene->getChildByName(_changeWorldLoadingScreenName)) return;
    // Covers going straight from one visited farm to the next. The touch filter and the hidden
    // player layer stay as they are until changeToOtherWorld.
    removeOtherWorldLayer();
    eng::log("------------------------------ loadOtherWorld");

    WorldObjectManager* world = WorldObjectManager::getInstance();
    // Whatever comes next, a friend's farm left behind takes its market
    // updates with it.
    if (world->getCurWorldUserType() == WorldObjectManager::FRIEND) dropFriendMarketTopic();
    // Only the built-in character's own id: a player's id may contain
    // anything, and a newspaper advert leads to any player's farm.
    world->setCurWorldUserType(userId == _randyUserID ? WorldObjectManager::NPC
                                                      : WorldObjectManager::FRIEND);

    ChangeWorldLoadingScreen* screen =
        loadMenuLayout<ChangeWorldLoadingScreen, ChangeWorldLoadingScreenReader>();
    if (!screen) {
        // The visit goes on without the picture: the screen still fetches,
        // builds and hands over, and gives the input back.
        eng::log("%s is null", ChangeWorldLoadingScreen::kClassName);
        screen = ChangeWorldLoadingScreen::create();
        screen->setSourceFileName(_changeWorldLayoutPath);
    }
    screen->setName(_changeWorldLoadingScreenName);
    screen->setUserID(userId);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    screen->setPosition(window.width / 2, window.height / 2);
    eng::log("------------------------------ loadOtherWorld before add");
    scene->addChild(screen, _onClickMenuZOrder, _changeWorldLoadingScreenName);
}

void GameScene::changeToOtherWorld() {
    Utils::quitCurMovingObject();
    if (eng::Scene* scene = runningScene()) {
        if (eng::Node* shop = scene->getChildByName(RoadsideShopMenu::kNodeName)) {
            shop->unscheduleUpdate();
            shop->removeFromParent();
        }
    }
    eng::log("-------------------------------------------> Chage  world aaaaa");
    removeOtherWorldLayer();
    // A visit started from another visit still has its filter, since loadOtherWorld takes away
    // only the layer; without this there would be two under one name.
    removeChildByName(kTouchFilterName, true);
    addChild(TouchFilter::create(), getOtherWorldTouchFilterZ(), kTouchFilterName);
    eng::log("-------------------------------------------> Chage  world bbb");
    OtherWorldLayer* visited = OtherWorldLayer::create();
    addChild(visited, getOtherWorldLayerZ(), OtherWorldLayer::kNodeName);
    eng::log("-------------------------------------------> Chage  world ASA");

    // When the tutorial takes the visit, the shop is left alone; otherwise the visited farm's
    // roadside shop is asked for its menu at once. A missing map root or shop just skips that.
    if (!tellVisitTutorial()) {
        eng::Node* root = WorldObjectManager::getInstance()->getOtherWorldMapRoot();
        auto* shop = root ? root->getChildByName<RoadsideShop*>(RoadsideShop::kNodeName) : nullptr;
        if (shop) shop->callOnClickMenu();
    }

    auto* handler = getChildByName<GameplayTouchHandler*>(GameplayTouchHandler::kNodeName);
    // Has to come after removeOtherWorldLayer, which points the handler at the player's own layer
    // when it removes an earlier visit.
    if (handler) handler->setGameplayLayer(visited);
    if (eng::Node* own = getChildByName(GameplayLayer::kNodeName)) own->setVisible(false);
    Utils::updateMainUI();
    eng::log("-------------------------------------------> Chage  world end");
}

void GameScene::changeToPlayerWorld() {
    // The layer is the sign that a visit is on, so it must be tested before it is removed.
    if (!getChildByName(OtherWorldLayer::kNodeName)) return;
    removeOtherWorldLayer();
    removeChildByName(kTouchFilterName, true);
    WorldObjectManager* world = WorldObjectManager::getInstance();
    // Must run before the type turns to SELF, or this test would fail and the friend's topic would
    // stay subscribed.
    if (world->getCurWorldUserType() == WorldObjectManager::FRIEND) dropFriendMarketTopic();
    world->setCurWorldUserType(WorldObjectManager::SELF);
    if (eng::Node* own = getChildByName(GameplayLayer::kNodeName)) own->setVisible(true);
    Utils::updateMainUI();
    tellVisitTutorial();
    GoBackLoadingScreen::tryOpen();
}

void GameScene::removeOtherWorldLayer() {
    eng::Node* visited = getChildByName(OtherWorldLayer::kNodeName);
    if (!visited) return;
    visited->stopAllActions();
    // visited may be gone after this, so it is not used again; pointerRegister then replaces the
    // handler's pointer to it.
    removeChild(visited, true);
    pointerRegister();
}

// A false result has two grounds: no such tutorial, or an NPC record with another id. The same
// message goes out on arrival and on coming home.
bool GameScene::tellVisitTutorial() {
    if (!TutorialManager::getInstance()->isTutorialExist(kVisitTutorialKey)) return false;
    if (UserDataManager::getInstance()->getUserData(UserDataManager::NPC).user_id != _randyUserID) {
        return false;
    }
    Utils::sendMessageToTutorialListener(kVisitTutorialKey, kVisitTutorialMessage);
    return true;
}

void GameScene::dropFriendMarketTopic() {
    const std::string& friendId =
        UserDataManager::getInstance()->getUserData(UserDataManager::FRIEND).user_id;
    // A friend id of 42 gives the topic 42-market-1. MQTT unsubscribes by the exact topic text, so
    // it must match the one subscribed to.
    MQTTManager::getInstance()->unSubscrideMarketTopic(friendId + "-market-1");
}

// Looks only for the player's layer, by its name; a visited farm's layer is left running.
void GameScene::pauseGamePlayLayer() {
    if (eng::Node* layer = getChildByName(GameplayLayer::kNodeName)) layer->pause();
}

void GameScene::resumeGamePlayLayer() {
    if (eng::Node* layer = getChildByName(GameplayLayer::kNodeName)) layer->resume();
}
