#include "game/app/loading_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "game/app/demo_data_loader.h"
#include "game/app/error_popup.h"
#include "game/app/game_scene.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_screen_connect_server_callback.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/social/helper_list_file_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/shop_manager.h"
#include "game/net/connect_sequence.h"
#include "game/net/connect_states.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// The demo farm is shown at a level that unlocks everything.
constexpr int kDemoWorldLevel = 100;

}  // namespace

float LoadingScreen::progressOf(int completed, int total) {
    if (total <= 0) return 1.0f;
    return std::clamp(static_cast<float>(completed) / static_cast<float>(total), 0.0f, 1.0f);
}

bool LoadingScreen::init() {
    if (!eng::Node::init()) return false;
    _isStoryComplete =
        eng::UserDefault::getInstance()->getBoolForKey(IntroStoryLayer::kReadStoryKey, false);
    // The story plays over the screen until it ends.
    if (!_isStoryComplete) setVisible(false);
    scheduleUpdate();
    return true;
}

void LoadingScreen::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
}

void LoadingScreen::onEnterTransitionDidFinish() {
    eng::Node::onEnterTransitionDidFinish();
    loadDataToNode();
}

void LoadingScreen::onExit() {
    _bar.forget();
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void LoadingScreen::initFromRootNode() { _bar.layOut(this, _sourceFileName); }

void LoadingScreen::loadDataToNode() {
    _isAssetComplete = false;
    _isDataComplete = false;
    LanguageManager::getInstance();
    eng::log("Lang Type: %s", LanguageManager::getLanguageTypeCode(
                                  eng::DeviceInfo::getInstance()->getCurrentLanguage())
                                  .c_str());

    ShopManager::getInstance();
    AssetManager::getInstance();
    HelperListFileManager::getInstance();
    SoundManager::getInstance();
    AdvSettingManager::getInstance();

    if (_debug) {
        loadDemoData();
        _isDataComplete = true;
        return;
    }
    startConnectStartUp(LoadingScreenConnectServerCallback::getInstance());
}

void LoadingScreen::reconnectServer() {
    _isDataComplete = false;
    startConnectRun(GetGameParameterState::getInstance());
}

void LoadingScreen::update(float dt) {
    moveActionQueue(dt);
    AssetManager* assets = AssetManager::getInstance();
    const int completed = assets->getCompletedAsset();
    const int total = assets->getTotalNumOfAsset();
    showProgress(completed, total);
    if (!_isAssetComplete && completed >= total) _isAssetComplete = true;
    if (!_debug && advanceConnectMachine(dt)) _isDataComplete = true;
    finishWhenReady();
}

void LoadingScreen::showProgress(int completed, int total) {
    _bar.show(progressOf(completed, total));
}

void LoadingScreen::finishWhenReady() {
    if (!_isDataComplete || _isWorldObjectComplete) return;
    if (_debug) {
        UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, kDemoWorldLevel);
    }
    if (!_isStoryComplete) return;
    // The tutorials' state needs the player's level alone, so it is read
    // (and the tutorials of lower levels closed, each written to disk) while
    // the asset pack still decodes, not after it.
    TutorialManager::getInstance();
    if (!_isAssetComplete) return;
    // The game scene builds the farm from the records as it is made. The
    // map is loaded here first because it is the one part of the build that
    // can fail (records that do not fit are skipped), and a failure must
    // keep this screen: a game scene without a farm would leave the player
    // nothing to do. The popup's reconnect button starts over from a new
    // loading scene, and this one stops where it is.
    eng::Node* farmMap = WorldObjectManager::getInstance()->loadFarmMap();
    GameScene* game = farmMap ? GameScene::create(farmMap) : nullptr;
    if (!game) {
        eng::log("LoadingScreen: the farm could not be built");
        ErrorPopup::tryOpen();
        unscheduleUpdate();
        return;
    }
    _isWorldObjectComplete = true;
    eng::Director::getInstance()->replaceScene(game);
    removeFromParent();
}
