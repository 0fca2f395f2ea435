/*
 * Gives buttons their pressed look and decides which touch counts as an action. The two setup
 * functions attach a component that pressFeedback looks up again by name on each touch, so a
 * button needs that component before its touches count. diamondSpendTap builds on this with a
 * second-tap check. The press and second-tap state lives in the components, not here.
 */
#include "game/ui/base/button_rules.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/services/button_component.h"
#include "game/services/double_tap_component.h"

namespace {

ButtonComponent* pressFeedbackOf(eng::ui::Widget* widget) {
    return widget ? dynamic_cast<ButtonComponent*>(widget->getComponent(ButtonComponent::kName))
                  : nullptr;
}

bool secondTapSettingOn() {
    return AdvSettingManager::getInstance()->isEnable(AdvSettingManager::DOUBLE_TAP_ENABLE);
}

}  // namespace

void addMenuPressFeedback(eng::ui::Widget* button) {
    if (!button) return;
    button->setTouchEnabled(true);
    // The scale is read once, so set the button's final scale before this call. At 0.5 it shrinks
    // to 0.4 when pressed and returns to 0.5.
    const float scale = button->getScale();
    button->addComponent(ButtonComponent::create(0.15f, scale * 0.8f, 0.2f, scale));
}

void addHudPressFeedback(eng::ui::Widget* button) {
    if (!button) return;
    button->setTouchEnabled(true);
    button->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
}

// A sender that is no widget ends up in the same logged refusal as one without the component.
bool pressFeedback(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    ButtonComponent* feedback = pressFeedbackOf(widget);
    if (!feedback) {
        eng::log("Button component is null ptr");
        return false;
    }
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            feedback->onTouchBegan();
            return false;
        case eng::ui::TouchEventType::MOVED:
            feedback->onTouchMoved(widget->getTouchMovePosition());
            return false;
        case eng::ui::TouchEventType::CANCELED:
            feedback->onTouchCanceled();
            return false;
        case eng::ui::TouchEventType::ENDED:
            feedback->onTouchEnded();
            return true;
    }
    return false;
}

bool diamondSpendTap(eng::Ref* sender, eng::ui::TouchEventType type,
                     const std::function<void()>& spend, eng::Node* secondTapHolder) {
    if (type != eng::ui::TouchEventType::ENDED) {
        pressFeedback(sender, type);
        return false;
    }
    eng::Node* holder = secondTapHolder ? secondTapHolder : dynamic_cast<eng::Node*>(sender);
    const bool settingOn = secondTapSettingOn();
    auto* secondTap =
        holder ? dynamic_cast<DoubleTapComponent*>(holder->getComponent(DoubleTapComponent::kName))
               : nullptr;
    // Decided before the component hears of this tap, so it rests on what earlier taps left. With
    // the setting on, a state of 0 holds the spend back and any other value lets it through.
    const bool act = !(settingOn && secondTap && secondTap->getIsDoAction() == 0.0f);
    // Without press feedback the tap neither spends nor arms the button.
    if (!pressFeedback(sender, type)) return false;
    // The spend may close the menu and free the button; its second-tap
    // state is still handed the tap.
    eng::RefHold keepHolder(holder);
    if (act && spend) spend();
    if (settingOn && secondTap) secondTap->onTouchEnded();
    return act;
}
