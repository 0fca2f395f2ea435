/*
 * Gives a node touch handling, a content size that can follow what it draws, and deep copying.
 * While touch is on, a listener forwards events to the virtual onTouch methods, which tell the
 * widget ancestors first and the widget's own callback second. An ancestor can answer by calling
 * yieldTouch(), whose flag lasts until the next touch begins and turns the release into a cancel.
 * The custom size is kept apart from the node's size, so switching adaptation off can bring it
 * back.
 */
#include "engine/ui/widget.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/ui/node_cloning.h"

namespace eng::ui {

namespace {

// A node collapsed to nothing (scale 0 while it pops in) has no inverse
// transform and contains no point.
bool containsWorldPoint(const Node& node, const Vec2& worldPoint) {
    Mat4 worldToNode;
    // Moves the point into the node's own space instead of comparing world boxes, so rotated and
    // scaled widgets are tested by their true outline.
    if (!node.getNodeToWorldTransform().inverse(&worldToNode)) return false;
    const Size& size = node.getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height)
        .containsPoint(worldToNode.transformPoint(worldPoint));
}

}  // namespace

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::~Widget() {
    // The node's destructor unregisters the listener; only our reference is
    // given back here.
    if (_touchListener) _touchListener->release();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// ---- touches ----

void Widget::setTouchEnabled(bool enabled) {
    // A second enable would register another listener and lose the pointer to the first, and a
    // second disable would release a null one.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        // Unregistered while our reference still keeps the listener alive; only then is the
        // reference given up.
        dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    // Our own reference, kept because setSwallowTouches() uses the listener later. Disabling touch
    // or the destructor gives it back.
    _touchListener->retain();
    // The flag may have been changed while touch was off, when there was no listener to tell.
    _touchListener->setSwallowTouches(_swallowTouches);
    // The handlers hold a plain pointer to the widget, which is valid because the listener is
    // unregistered no later than the node's destruction. They call the virtual methods, so
    // overrides in derived widgets are reached.
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) {
        onTouchMoved(touch, event);
    };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) {
        onTouchEnded(touch, event);
    };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// Visibility is checked up the whole chain, as a hidden ancestor hides this widget while its own
// flag stays true. The walk starts at the widget itself.
bool Widget::hitTest(const Vec2& worldPoint) const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    if (!containsWorldPoint(*this, worldPoint)) return false;
    return isClippingParentContainsPoint(worldPoint);
}

// Starts at the parent, so a widget's own clipping isn't considered here. A button scrolled out of
// a clipping panel takes no touches although the point lies inside the button.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(node);
        if (!widget || !widget->clipsChildren()) continue;
        if (!containsWorldPoint(*widget, worldPoint)) return false;
    }
    return true;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

// An ancestor calls this from within interceptTouchEvent(), in the middle of this widget's event
// handling. The flag stays set until the next began, so moving back inside doesn't restore the
// highlight.
void Widget::yieldTouch() {
    _touchYielded = true;
    setHighlighted(false);
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

// The sender stays the widget that was touched, however far up the event travels. Each ancestor
// applies its own propagation flag when it passes the event on.
void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::notifyTouch(TouchEventType type) {
    if (!_touchCallback) return;
    // A copy, so that the callback may replace or clear itself.
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

// The ancestors hear of each event before the widget's own callback runs, so
// a callback that removes the widget (or its list) leaves nothing to do after.
bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!hitTest(touch->getLocation())) return false;
    // Keeps the widget alive to the end of the method even if an ancestor or the callback removes
    // it; the other handlers do the same.
    RefHold hold(this);
    _touchYielded = false;
    _touchBeganPosition = touch->getLocation();
    _touchMovePosition = _touchBeganPosition;
    // Reset, then highlighted, before the ancestors hear of the touch, so that one which takes it
    // over at once can still undo both.
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    notifyTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefHold hold(this);
    _touchMovePosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    // After the propagation, because a scroll ancestor may have called yieldTouch() during it, and
    // that has to win over the finger being inside.
    setHighlighted(!_touchYielded && hitTest(_touchMovePosition));
    notifyTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefHold hold(this);
    _touchEndPosition = touch->getLocation();
    // Settled before the ancestors are told, so they and the callback get the same type. A yield
    // or a move of the widget during the propagation no longer changes it.
    bool inside = !_touchYielded && hitTest(_touchEndPosition);
    TouchEventType type = inside ? TouchEventType::ENDED : TouchEventType::CANCELED;
    setHighlighted(false);
    propagateTouchEvent(type, this, touch);
    notifyTouch(type);
    // Only for a release inside; the hold above keeps this call valid when the callback has
    // removed the widget.
    if (type == TouchEventType::ENDED) onClicked();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefHold hold(this);
    _touchEndPosition = touch->getLocation();
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    notifyTouch(TouchEventType::CANCELED);
}

// ---- size ----

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    // Calls the node's version directly, since the widget's own would overwrite _customSize. With
    // a custom size of 100 x 40 and a text of 80 x 20, turning this on gives 80 x 20 and turning
    // it off gives 100 x 40 again.
    Node::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) {
    // Remembered even while adapting, when it has no visible effect until adaptation is turned
    // off.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::updateContentSizeToRenderer() {
    // A widget with a fixed size keeps it whatever its renderer does, and onSizeChanged() doesn't
    // run.
    if (!_ignoreSize) return;
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

// ---- copies ----

Widget* Widget::createEmptyCopy() const { return Widget::create(); }

void Widget::copyKindProperties(const Widget*) {}

void Widget::copyClonedChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        // A child for which cloneNode() gives null is left out, and the rest are still copied.
        if (Node* copy = cloneNode(child)) addChild(copy);
    }
}

void Widget::copyProperties(const Widget* model) {
    copyNodeProperties(*model, this);
    // Goes through the setter so that the copy registers a listener of its own; sharing the
    // model's would send touches to the model.
    setTouchEnabled(model->_touchEnabled);
    setSwallowTouches(model->_swallowTouches);
    _propagateTouchEvents = model->_propagateTouchEvents;
    _grey = model->_grey;
    copyKindProperties(model);
    // Last, once any picture or text is in place to adapt to.
    _ignoreSize = model->_ignoreSize;
    // With _ignoreSize already in place, this one call records the custom size, picks the right
    // content size and runs onSizeChanged().
    setContentSize(model->_customSize);
}

// The kind is chosen by the virtual createEmptyCopy(), and its failure gives null. Properties come
// before children, so the children are added to a widget that already has its final size.
Widget* Widget::clone() const {
    Widget* copy = createEmptyCopy();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedChildren(this);
    return copy;
}

}  // namespace eng::ui
