/*
 * Carries a popup from entering the scene to its close. Entering runs layout, data and touches in
 * turn; close then either hides the node in place or detaches it from the scene. Both endings set
 * the same closing flag, and reopen is what clears it for another round. The listener pointer
 * holds a reference of its own, so it is changed through setTouchListener.
 */
#include "game/ui/base/layout_popup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/menu_touch_rules.h"

namespace {

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

LayoutPopup::LayoutPopup(const char* className, OutsideTouch outside, OnClose onClose)
    : _className(className), _outsideTouch(outside), _onClose(onClose) {}

LayoutPopup::~LayoutPopup() { setTouchListener(nullptr); }

// Retains before releasing, so passing the listener already held cannot free it: its count goes up
// by one and back down.
void LayoutPopup::setTouchListener(eng::EventListenerTouchOneByOne* listener) {
    if (listener) listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}

void LayoutPopup::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
    // Set before the data is loaded: a close asked for during the layout pass is dropped, one
    // asked for from loadDataToNode on is carried out.
    _ready = true;
    if (_buildHidden) setVisible(false);
    loadDataToNode();
    addTouchEvent();
}

void LayoutPopup::onExit() {
    // Null when close has already dropped it; on other ways out, such as a scene change, the
    // listener is switched off before the children go.
    if (_touchListener) _touchListener->setEnabled(false);
    unscheduleUpdate();
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void LayoutPopup::initFromRootNode() { layoutFrame(); }

void LayoutPopup::addTouchEvent() { addCatchAllListener(); }

void LayoutPopup::close() {
    if (!_ready || _closing) return;
    _closing = true;
    // The hidden popup keeps its listener and its closing flag, so further closes stop at the
    // guard above until reopen.
    if (hidesOnClose() && !_removeOnClose) {
        setVisible(false);
        return;
    }
    dispatcher()->removeEventListenersForTarget(this);
    setTouchListener(nullptr);
    // A close button or listener of this popup may be what runs now: the
    // popup outlives its removal until the frame ends.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void LayoutPopup::reopen(bool buildHidden) {
    setVisible(!buildHidden);
    _closing = false;
    _buildHidden = buildHidden;
    // onEnter does not run again for a popup that stayed in the scene, so the refill happens here,
    // after reset so that it starts from the first state.
    reset();
    loadDataToNode();
}

void LayoutPopup::layoutFrame() {
    fitToScreenFrame();
    addBlackScreen();
}

void LayoutPopup::fitToScreenFrame() {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    if (auto* frame = getChildByName<eng::ui::Layout*>("screen_size")) {
        frame->setTouchEnabled(false);
        const eng::Size size = frame->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The smaller ratio keeps the whole frame in view: a 1920 by 1080 frame on a 960 by
            // 640 screen gives min(0.5, 0.59), so 0.5.
            setScale(std::min(_visibleSize.width / size.width, _visibleSize.height / size.height));
        }
        if (!_debug) frame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    } else {
        eng::log("%s: screen_size is null", _sourceFileName.c_str());
    }
}

void LayoutPopup::addBlackScreen() {
    // Needs the size read by fitToScreenFrame: 960 by 640 gives (-480, -320), half a screen left
    // and down from the popup's origin.
    UIAction::createBlackScreen(this, eng::Vec2(-_visibleSize.width / 2, -_visibleSize.height / 2));
}

void LayoutPopup::addCatchAllListener() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(catchAllTouchOf(_className) == CatchAllTouch::Swallows);
    // A hidden popup waits for its reopening; it must not take the touches
    // of the screen it no longer covers.
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return isVisible(); };
    // With Stays no end handler is set: a visible popup still claims the touch, but lifting the
    // finger does nothing.
    if (_outsideTouch == OutsideTouch::Closes) {
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { close(); };
    }
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setTouchListener(listener);
}

void LayoutPopup::makeLabel(eng::ui::Text* text) {
    if (!text) return;
    text->setTouchEnabled(false);
    Utils::setFontStyle(text);
}
