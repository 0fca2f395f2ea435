/*
 * Shows the house in its painting state and turns taps into menus. Setup reads the launched
 * setting first, then builds the skin and hands it straight to the painting code. Before the
 * launch a tap leads to painting; afterwards it leads to the achievements or, at too low a level,
 * to a message. A timer in the frame step polls for claimable awards and adds or removes the mark,
 * whose presence as a named child is the only record that it is shown.
 */
#include "game/objects/home.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/objects/farm_menus.h"
#include "game/objects/trade_menus.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr const char kTutorialName[] = "home_paint_tutorial";
// The highest level at which the achievements stay locked.
constexpr int kLastLockedLevel = AchievementManager::kFirstLevel - 1;

}  // namespace

Home::Home()
    : PaintableBuilding(
          {kTutorialName, "old_body", 6, "idle_lv1", kIdleTrack, kOldIdleTrack, kPaintTrack}) {
    _skinScale = 1.25f;
}

bool Home::init() {
    if (!Building::init()) return false;
    setContentSize(eng::Size(768, 670));
    readLaunchedSetting();
    showPaintingState(
        createSkin({"home", eng::Vec2(getContentSize().width * 0.5f + 50, 20), "", 0}));
    setUpFixedBuilding(eng::Size(4, 4), "/achievements_popup.csb");
    setWorldObjectModelID("home_building");
    addTouchEvents();
    scheduleUpdate();
    _awardMarkTimer = 0.0f;
    return true;
}

void Home::update(float dt) {
    Building::update(dt);
    updateLastFrameGameObjectState();
    _awardMarkTimer += dt;
    // The time past the period is dropped, not carried over: frames of 0.4 s reach 1.6 on the
    // fourth, which looks at the awards and starts again from 0.
    if (_awardMarkTimer < kAwardMarkPeriod) return;
    _awardMarkTimer = 0.0f;
    if (AchievementManager::getInstance()->hasAwardToClaim() &&
        WorldObjectManager::getInstance()->getCurWorldUserType() == WorldObjectManager::SELF) {
        createAwardMark();
    } else {
        removeAwardMark();
    }
}

void Home::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (isTap()) {
        // The level counts only after the launch; an unlaunched house opens its painting menu at
        // any level.
        if (getIsLaunched() && UserDataManager::getInstance()->getUserLevel(
                                   UserDataManager::PLAYER) <= kLastLockedLevel) {
            UIAction::popupMessage(
                LanguageManager::getInstance()->getStringForKey("warning.unlock.achievement"),
                worldPosition());
        } else {
            callOnClickMenu();
        }
    }
    Building::onTouchEnded(touch, event);
}

void Home::callOnClickMenu() {
    UIAction::closeShopMenu();
    if (getIsLaunched()) {
        TradeMenus::get().openAchievements();
    } else {
        FarmMenus::get().openPainting(this, eng::Vec2(-200, 300));
    }
}

bool Home::paint(const eng::Vec2& worldPoint) {
    eng::trace("paint");
    return PaintableBuilding::paint(worldPoint);
}

void Home::launchAnimation() {
    if (!getIsLaunched()) playLaunchEffect(this);
}

void Home::createAwardMark() {
    // Runs on each look while an award waits, so a mark already there is kept and its highlight
    // animation is not started anew.
    if (getChildByName(kAwardMarkName)) return;
    eng::Sprite* mark = eng::Sprite::create(kAwardMarkPicture);
    if (!mark) return;
    mark->setContentSize(mark->getContentSize() * 1.5f);
    mark->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    mark->setPosition(eng::Vec2(getContentSize().width * 0.5f, 300));
    addChild(mark, 10, kAwardMarkName);
    UIAction::itemHighlightAnimation(mark);
}

void Home::removeAwardMark() {
    if (eng::Node* mark = getChildByName(kAwardMarkName)) mark->removeFromParentAndCleanup(true);
}
