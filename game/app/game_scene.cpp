#include "game/app/game_scene.h"

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/scene/director.h"
#include "game/app/game_scene_managers.h"
#include "game/data/game_globals.h"
#include "game/data/static_data_manager.h"
#include "game/data/user_data_manager.h"
#include "game/services/platform_info_manager.h"
#include "game/services/track_event_manager.h"
#include "game/services/utils.h"
#include "game/ui/hud/main_ui.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"

GameScene::GameScene()
    : _changeWorldLoadingScreenName(kChangeWorldLoadingScreenName),
      _changeWorldLayoutPath("UI/" + _padPhone + "/loading_page_changeworld.csb") {}

GameScene* GameScene::create() { return eng::createAutoreleased<GameScene>(); }

bool GameScene::init() {
    if (!eng::Scene::init()) return false;
    _gameLayerZ = 1;
    _otherWorldTouchFilterZ = 2;
    _otherWorldLayerZ = 3;
    _gameMapTouchHandlerZ = 4;
    _mainUIZ = 5;

    addChild(GameplayLayer::create(), _gameLayerZ, GameplayLayer::kNodeName);
    addChild(GameplayTouchHandler::create(), _gameMapTouchHandlerZ,
             GameplayTouchHandler::kNodeName);
    addChild(MainUI::create(), _mainUIZ, MainUI::kNodeName);
    pointerRegister();

    if (!_debug) GameSceneManagers::getInstance()->prepareActionQueues();
    scheduleUpdate();
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        Utils::createBackButtonListener(), this);

    UserDataManager* users = UserDataManager::getInstance();
    TrackEventManager* track = TrackEventManager::getInstance();
    track->setUserId(users->getUserData(UserDataManager::PLAYER).user_id);
    track->setBasicProperty(users->getUserLevel(UserDataManager::PLAYER), "",
                            users->getDaySineInstall(UserDataManager::PLAYER), 0, 0, 0, 0, 0, 0, 0,
                            PlatformInfoManager::getInstance()->getMobileMainType());
    track->trackLoginEvent();

    _productionUIScaleFactor = _padPhone == "phone" ? 0.8f : 0.78f;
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
    _isTouchable = true;
    logUnlocks();
}

void GameScene::logUnlocks() {
    const StaticDataManager* data = StaticDataManager::getInstance();
    for (int level = 2; level <= 8; ++level) {
        eng::log("Level %d", level);
        const LevelUpStaticData* record = data->getLevelUpStaticData(level);
        if (!record) continue;
        for (const UnlockItem& unlock : record->object_unlocks) {
            eng::log("Unlock worldObject %s Level %d Qty %d", unlock.item_id.c_str(), unlock.level,
                     unlock.quantity);
        }
        for (const UnlockItem& unlock : record->item_unlocks) {
            eng::log("Unlock products %s Level %d Qty %d", unlock.item_id.c_str(), unlock.level,
                     unlock.quantity);
        }
    }
}

void GameScene::update(float dt) {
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
    if (handler) handler->setGameplayLayer(layer);
}

void GameScene::loadOtherWorld(const std::string&) {}

void GameScene::pauseGamePlayLayer() {
    if (eng::Node* layer = getChildByName(GameplayLayer::kNodeName)) layer->pause();
}

void GameScene::resumeGamePlayLayer() {
    if (eng::Node* layer = getChildByName(GameplayLayer::kNodeName)) layer->resume();
}
