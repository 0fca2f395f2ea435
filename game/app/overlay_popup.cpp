/*
 * Carries a popup from opening to removal. initFrame measures the screen, fits the popup to it and
 * lays the backdrop; it must run before close, which does nothing until _isOpen is set. The touch
 * listener is shared between the dispatcher and _touchListener, and setTouchListener keeps the
 * reference count right. For buttons, makePressable attaches the component that buttonFeedback
 * later finds from the touch's sender.
 */
#include "game/app/overlay_popup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/button_component.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

namespace {

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

OverlayPopup::~OverlayPopup() { setTouchListener(nullptr); }

void OverlayPopup::setTouchListener(eng::EventListenerTouchOneByOne* listener) {
    // Retaining the new listener before releasing the old one keeps it alive when both are the
    // same object. Null only lets go of the old one, as close and the destructor do.
    if (listener) listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}

void OverlayPopup::initFrame() {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    _isOpen = true;
    _isClosing = false;

    if (auto* frame = getChildByName<eng::ui::Layout*>("screen_size")) {
        frame->setTouchEnabled(false);
        const eng::Size size = frame->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The smaller ratio keeps the whole frame visible: a 1280 by 720 frame on a 1920 by
            // 1440 screen gives min(1.5, 2.0) = 1.5. A frame without a size would divide by zero,
            // so the scale is then left alone.
            setScale(std::min(_visibleSize.width / size.width, _visibleSize.height / size.height));
        }
        if (!_debug) frame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    } else {
        eng::log("%s: screen_size is null", _sourceFileName.c_str());
    }
    addBackdrop();
}

void OverlayPopup::addBackdrop() {
    UIAction::createBlackScreen(this, eng::Vec2(-_visibleSize.width / 2, -_visibleSize.height / 2));
}

void OverlayPopup::addSwallowingTouchListener(const std::function<void()>& onEnded) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    // onEnded is captured by copy, so the caller's function object may go away while the listener
    // lives on.
    listener->onTouchEnded = [onEnded](eng::Touch*, eng::Event*) {
        if (onEnded) onEnded();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setTouchListener(listener);
}

void OverlayPopup::close() {
    if (!_isOpen || _isClosing) return;
    // Set before the removal, so that a call arriving while the popup leaves the scene returns at
    // the check above. _isOpen stays true after closing.
    _isClosing = true;
    dispatcher()->removeEventListenersForTarget(this);
    setTouchListener(nullptr);
    // The parent may hold the last reference, so no member may be touched after this call.
    removeFromParentAndCleanup(true);
}

void OverlayPopup::onExit() {
    // Only switched off here; the reference is given back by the destructor, or was already by
    // close.
    if (_touchListener) _touchListener->setEnabled(false);
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void OverlayPopup::makePressable(eng::ui::Widget* button) {
    if (!button) return;
    button->setTouchEnabled(true);
    const float scale = button->getScale();
    // The press scales follow the scale the widget has now: a button laid out at 0.5 gets 0.4 and
    // 0.5. Its final scale must therefore be set before this call.
    button->addComponent(ButtonComponent::create(0.15f, scale * 0.8f, 0.2f, scale));
}

void OverlayPopup::makeLabel(eng::ui::Text* text) {
    if (!text) return;
    text->setTouchEnabled(false);
    Utils::setFontStyle(text);
}

ButtonComponent* OverlayPopup::pressFeedbackOf(eng::Ref* sender) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    return widget ? dynamic_cast<ButtonComponent*>(widget->getComponent(ButtonComponent::kName))
                  : nullptr;
}

bool OverlayPopup::buttonFeedback(eng::Ref* sender, eng::ui::TouchEventType type) {
    ButtonComponent* feedback = pressFeedbackOf(sender);
    if (!feedback) return false;
    // Cannot be null: pressFeedbackOf found a component only after the same cast had succeeded.
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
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
