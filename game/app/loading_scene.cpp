#include "game/app/loading_scene.h"

#include "engine/events/event_dispatcher.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_screen.h"
#include "game/data/static/game_globals.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/world/asset_manager.h"

LoadingScene* LoadingScene::create() { return eng::createAutoreleased<LoadingScene>(); }

bool LoadingScene::restartGame() {
    LoadingScene* loading = create();
    if (!loading) return false;
    eng::Director* director = eng::Director::getInstance();
    eng::EventDispatcher* events = director->getEventDispatcher();
    events->setEnabled(false);
    events->removeAllEventListeners();
    director->replaceScene(loading);
    return true;
}

bool LoadingScene::init() {
    if (!eng::Scene::init()) return false;
    scheduleUpdate();
    return true;
}

void LoadingScene::onEnter() {
    eng::Scene::onEnter();
    // The asset pack is queued before anything else: its largest pictures
    // take longest of the whole start-up, and they decode on the texture
    // cache's workers while this screen is laid out and the server is asked.
    AssetManager::getInstance();
    LanguageManager::getInstance();
    // A reload or a reconnect switched the dispatcher off.
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (!eng::UserDefault::getInstance()->getBoolForKey(IntroStoryLayer::kReadStoryKey, false)) {
        if (IntroStoryLayer* story = IntroStoryLayer::create()) {
            addChild(story, _onClickMenuZOrder + 1, kStoryName);
        }
    }
    callLoadingScreen();
}

void LoadingScene::callLoadingScreen() {
    LoadingScreen* screen = loadMenuLayout<LoadingScreen, LoadingScreenReader>();
    if (!screen) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    screen->setPosition(window.width / 2, window.height / 2);
    addChild(screen, _onClickMenuZOrder, kLoadingScreenName);
}
