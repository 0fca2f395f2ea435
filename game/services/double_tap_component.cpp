/*
 * Makes a button ask for a second tap while the stored switch is on. The component holds the armed
 * state, and onTouchEnded flips it: the first tap warns, pulses and arms, the next restores the
 * look and disarms. Callers must ask isActionAllowed before onTouchEnded, since afterwards the
 * answer is already that for the next tap.
 */
#include "game/services/double_tap_component.h"

#include "engine/actions/actions.h"
#include "engine/scene/node.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"

namespace {

bool doubleTapEnabled() {
    return AdvSettingManager::getInstance()->isEnable(AdvSettingManager::DOUBLE_TAP_ENABLE);
}

}  // namespace

DoubleTapComponent* DoubleTapComponent::create(float initScale) {
    return eng::createAutoreleased<DoubleTapComponent>(initScale);
}

bool DoubleTapComponent::init(float initScale) {
    if (!Component::init()) return false;
    setName(kName);
    _initScale = initScale;
    // The switch is read once here for the starting state, while isActionAllowed reads it again on
    // each call.
    _isDoAction = doubleTapEnabled() ? 0.0f : 1.0f;
    return true;
}

bool DoubleTapComponent::isActionAllowed(const eng::Node* widget) {
    if (!doubleTapEnabled()) return true;
    auto* component =
        widget ? dynamic_cast<DoubleTapComponent*>(widget->getComponent(kName)) : nullptr;
    // With the switch on, a widget that is null or has no such component is refused.
    return component && component->getIsDoAction() != 0.0f;
}

void DoubleTapComponent::onTouchEnded() {
    eng::Node* owner = getOwner();
    if (_isDoAction != 0.0f) {
        if (owner) {
            // The pulse can be stopped at any point of its cycle, so colour and scale are put back
            // by hand.
            owner->stopAllActions();
            owner->setColor(eng::Color3B(255, 255, 255));
            owner->setScale(_initScale);
        }
        _isDoAction = 0.0f;
        return;
    }
    if (owner) {
        UIAction::popupMessage(
            LanguageManager::getInstance()->getStringForKey("warning.doubleClick"),
            owner->convertToWorldSpaceAR(eng::Vec2::ZERO));
    }
    waitingDoubleTapAnimation(0.5f, 0.0f, 0.05f);
    _isDoAction = 1.0f;
}

void DoubleTapComponent::waitingDoubleTapAnimation(float duration, float down, float up) {
    eng::Node* owner = getOwner();
    if (!owner) return;
    // Clears a scale action still running, which would compete with the pulse.
    owner->stopAllActions();
    const float half = duration / 2;
    // For a normal scale of 1.0, the call above with 0.5, 0 and 0.05 grows to 1.05 while tinting
    // white for 0.25 s, then returns to 1.0 while turning grey for 0.25 s.
    eng::Action* pulse = eng::RepeatForever::create(
        eng::Spawn::create(eng::Sequence::create(eng::ScaleTo::create(half, _initScale + up),
                                                 eng::ScaleTo::create(half, _initScale - down)),
                           eng::Sequence::create(eng::TintTo::create(half, 255, 255, 255),
                                                 eng::TintTo::create(half, 180, 180, 180))));
    pulse->setTag(kPulseTag);
    owner->runAction(pulse);
}
