/*
 * Covers the running scene with a timed loading screen: tryOpen loads the layout and adds it under
 * a fixed name, and update moves the bar until its time is up.
 */
#include "game/app/go_back_loading_screen.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"

void GoBackLoadingScreen::tryOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByName(kClassName)) return;
    GoBackLoadingScreen* screen = loadMenuLayout<GoBackLoadingScreen, GoBackLoadingScreenReader>();
    if (!screen) return;
    screen->setName(kClassName);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    screen->setPosition(window.width / 2, window.height / 2);
    scene->addChild(screen, _onClickMenuZOrder, kClassName);
}

bool GoBackLoadingScreen::init() {
    if (!VisitLoadingScreen::init()) return false;
    scheduleUpdate();
    return true;
}

void GoBackLoadingScreen::onEnter() {
    VisitLoadingScreen::onEnter();
    initFromRootNode();
}

void GoBackLoadingScreen::update(float dt) {
    advanceBar(dt);
    // At exactly 1.5 s the screen stays; the first frame past that ends it. Removal comes last,
    // since it may destroy the screen.
    if (getElapsed() <= getBarDuration()) return;
    setInputEnabled(true);
    removeFromParent();
}
