#include <functional>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/services/hud_port.h"
#include "game/services/resource_ids.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"

namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Where icons go when their target menu is not shown: the top middle.
eng::Vec2 fallbackTarget() {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    return eng::Vec2(visible.width / 2, visible.height - UIAction::kFallbackTargetBelowTop);
}

eng::Vec2 targetOr(HudPort::Target target, const eng::Vec2& fallback) {
    eng::Vec2 position;
    return HudPort::get().findTarget(target, &position) ? position : fallback;
}

// The first control point is the start and the second lies straight below
// or above the target at the start's height, so the icon leaves sideways and
// swings up into its target; the eased clock starts fast and settles.
eng::ActionInterval* flightTo(const eng::Vec2& start, const eng::Vec2& target) {
    eng::BezierConfig curve;
    curve.controlPoint1 = start;
    curve.controlPoint2 = eng::Vec2(target.x, start.y);
    curve.endPosition = target;
    eng::EaseBezierAction* eased =
        eng::EaseBezierAction::create(eng::BezierTo::create(UIAction::kFlightDuration, curve));
    eased->setBezierParamer(0.0f, 0.0f, 0.5f, 1.0f);
    return eased;
}

// Flies the icon to the target and lands it. Without a running scene or an
// icon the landing happens now: the counts of icons in flight were pushed by
// the caller and must come down again.
void fly(eng::Sprite* icon, float scale, float delay, const eng::Vec2& start,
         const eng::Vec2& target, eng::FiniteTimeAction* extra,
         const std::function<void()>& landed) {
    eng::Scene* scene = runningScene();
    if (!scene || !icon) {
        eng::log("UIAction: nothing to fly, landing at once");
        // What the caller chained to the flight (a crop removing itself,
        // say) still happens, in the next frame.
        if (extra && scene) scene->runAction(extra);
        landed();
        return;
    }
    icon->setScale(scale);
    icon->setPosition(start);
    scene->addChild(icon, _itemIconZOrder);
    std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(delay),
                                              flightTo(start, target)};
    if (extra) steps.push_back(extra);
    steps.push_back(eng::CallFunc::create(landed));
    steps.push_back(eng::RemoveSelf::create());
    eng::Action* flight = eng::Sequence::create(steps);
    flight->setTag(UIAction::kFlyTag);
    icon->runAction(flight);
}

void currencyLanded() {
    HudPort::get().refreshHud();
    SoundManager::getInstance()->playCoinIncreaseEffect();
}

void itemLanded() {
    StorageDataManager* storage = StorageDataManager::getInstance();
    storage->popItemCollecting();
    if (storage->getItemsCollecting().empty()) HudPort::get().refreshStorageBar();
    SoundManager::getInstance()->playFlyToStorageEffect();
}

void expLanded() {
    HudPort::get().refreshHud();
    if (_isLevelUp) {
        _isLevelUp = false;
        UIAction::callLevelUpMenu();
    }
    SoundManager::getInstance()->playXpIncreaseEffect();
}

void gxpLanded() {
    UserDataManager* users = UserDataManager::getInstance();
    users->popGxpCollecting();
    if (users->getGxpCollecting().empty()) HudPort::get().refreshGuildBar();
    SoundManager::getInstance()->playXpIncreaseEffect();
}

// An icon that drops from `from` to `to` (both in the parent's space) after
// the delay, fading out, then runs the extra action and goes.
void drop(eng::Sprite* icon, eng::Node* parent, const eng::Vec2& from, const eng::Vec2& to,
          float delay, eng::FiniteTimeAction* extra) {
    icon->setPosition(from);
    parent->addChild(icon, _itemIconZOrder);
    std::vector<eng::FiniteTimeAction*> steps{
        eng::DelayTime::create(delay),
        eng::Spawn::create(eng::MoveTo::create(0.8f, to), eng::FadeOut::create(0.8f))};
    if (extra) steps.push_back(extra);
    steps.push_back(eng::RemoveSelf::create());
    eng::Action* fall = eng::Sequence::create(steps);
    fall->setTag(UIAction::kDropTag);
    icon->runAction(fall);
}

}  // namespace

void UIAction::getItem(const std::string& itemId, const std::string& text, float scale, float delay,
                       const eng::Vec2& start, eng::FiniteTimeAction* extra) {
    fly(createProdIcon(itemId, text), scale, delay, start,
        targetOr(HudPort::Target::STORAGE_BAR, fallbackTarget()), extra, itemLanded);
}

void UIAction::getExp(const std::string& text, float scale, float delay, const eng::Vec2& start,
                      eng::FiniteTimeAction* extra) {
    fly(createProdIcon(_expIconName, text), scale, delay, start,
        targetOr(HudPort::Target::EXP, fallbackTarget()), extra, expLanded);
}

void UIAction::getCoin(const std::string& text, float scale, float delay, const eng::Vec2& start,
                       eng::FiniteTimeAction* extra) {
    fly(createProdIcon(_coinIconName, text), scale, delay, start,
        targetOr(HudPort::Target::COIN, fallbackTarget()), extra, currencyLanded);
}

void UIAction::getPremiumCoin(const std::string& text, float scale, float delay,
                              const eng::Vec2& start, eng::FiniteTimeAction* extra) {
    fly(createProdIcon(_premiumCoinIconName, text), scale, delay, start,
        targetOr(HudPort::Target::PREMIUM_COIN, fallbackTarget()), extra, currencyLanded);
}

void UIAction::getGxp(const std::string& text, float scale, float delay, const eng::Vec2& start,
                      eng::FiniteTimeAction* extra) {
    fly(createProdIcon(_gxpIconName, text), scale, delay, start,
        targetOr(HudPort::Target::GUILD_BAR, fallbackTarget()), extra, gxpLanded);
}

void UIAction::getDecoration(const std::string& decorationId, float scale, float delay,
                             const eng::Vec2& start) {
    eng::Sprite* icon = eng::Sprite::create(picturePathForId("shop_item/", decorationId));
    if (icon) {
        icon->setName(kProdIconName);
        icon->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    }
    fly(icon, scale, delay, start, targetOr(HudPort::Target::SHOP_BUTTON, eng::Vec2::ZERO), nullptr,
        [] { SoundManager::getInstance()->playFlyToStorageEffect(); });
}

void UIAction::dropItem(const std::string& itemId, int quantity, float scale, float delay,
                        eng::Node* node, eng::FiniteTimeAction* extra) {
    eng::Scene* scene = runningScene();
    eng::Sprite* icon = createProdIcon(itemId, "-" + std::to_string(quantity));
    if (!scene || !node || !icon) return;
    icon->setScale(scale);
    // The node's position is in its parent's space; the icon lives in the
    // scene's, which is world space.
    eng::Node* parent = node->getParent();
    auto toWorld = [&](float above) {
        const eng::Vec2 point = node->getPosition() + eng::Vec2(0, above);
        return parent ? parent->convertToWorldSpace(point) : point;
    };
    drop(icon, scene, toWorld(220), toWorld(20), delay, extra);
}

void UIAction::usePremiumCoin(int amount, float delay, eng::Node* node,
                              eng::FiniteTimeAction* extra) {
    if (!node) return;
    const float middle = node->getContentSize().width / 2;
    getItemLightingEffect(node, eng::Vec2(middle, 20));
    eng::Sprite* icon = createProdIcon(_premiumCoinIconName, "-" + std::to_string(amount));
    if (!icon) return;
    drop(icon, node, eng::Vec2(middle, 220), eng::Vec2(middle, 20), delay, extra);
}
