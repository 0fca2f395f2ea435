/*
 * Scrolls by moving one inner container under a clipped view, so drags, jumps and glides all come
 * down to setting that container's position. Calls that add, remove or look up children are passed
 * on to the container, which reports each removal back to the view. Touches arrive from the view's
 * own handlers and from widgets inside it, and both meet in trackTouch(), which follows one
 * finger. Percent targets and clamping depend on the current sizes, so sizes must be settled
 * before a position is computed.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/events/touch.h"
#include "engine/scene/action.h"
#include "engine/ui/node_cloning.h"

namespace eng::ui {

namespace {

constexpr const char* kAutoScrollKey = "eng.ui.ScrollView.autoScroll";

// Fast at first, then slowing: t = 0.5 gives 1 - 0.125 = 0.875 of the way.
float easeOutCubic(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// A weighted sum rather than a + (b - a) * t, so that t = 1 gives b itself without a rounding
// error.
Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return Vec2(a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t);
}

}  // namespace

// Tells its view about every child that leaves it, however it was removed,
// so that a list never keeps an item that is no longer shown.
class ScrollInnerContainer : public Layout {
public:
    static ScrollInnerContainer* create(ScrollView* owner) {
        auto* inner = createAutoreleased<ScrollInnerContainer>();
        if (inner) inner->_owner = owner;
        return inner;
    }

    void removeChild(Node* child, bool cleanup) override {
        // A node that is not a child here is ignored, so the owner hears only of real departures.
        if (!child || child->getParent() != this) return;
        // The removal may drop the last reference, and the owner is still handed the pointer
        // afterwards.
        RefHold hold(child);
        Layout::removeChild(child, cleanup);
        if (_owner) _owner->onInnerChildRemoved(child);
    }

    void removeAllChildrenWithCleanup(bool cleanup) override {
        // Copied first, because the base call empties the list that the owner is then told about.
        RefVector<Node*> children = getChildren();
        Layout::removeAllChildrenWithCleanup(cleanup);
        if (!_owner) return;
        for (Node* child : children) _owner->onInnerChildRemoved(child);
    }

    // The view's destructor calls this, so that children removed during the rest of its teardown
    // are not reported to a view that is half gone.
    void forgetOwner() { _owner = nullptr; }

private:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    ScrollInnerContainer() = default;

    // Not owned; cleared by forgetOwner() before the view goes.
    ScrollView* _owner = nullptr;
};

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::~ScrollView() {
    stopAutoScroll();
    setTrackedTouch(nullptr);
    if (_inner) _inner->forgetOwner();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _inner = ScrollInnerContainer::create(this);
    if (!_inner) return false;
    // Qualified on purpose: the view's own addChild() would try to put the container into itself.
    Node::addChild(_inner, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

Layout* ScrollView::getInnerContainer() const { return _inner; }

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

// Example: a view 100 high over content 300 high at y = -150 hides 50 above. Growing the content
// to 400 gives y = 100 + 50 - 400 = -250, and the top edge still has 50 hidden above it.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // How much content lies above the view's top edge; it stays so.
    float hiddenAbove =
        _inner->getPositionY() + _inner->getContentSize().height - _placedViewHeight;
    // Built as a local before the resize, since the argument may refer to the container's own
    // size, as it does from onSizeChanged(). The new size must be set before the position, which
    // is clamped against it.
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    _inner->setContentSize(inner);
    _placedViewHeight = view.height;
    setInnerContainerPosition(
        Vec2(_inner->getPositionX(), view.height + hiddenAbove - inner.height));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    _inner->setPosition(clampToBounds(position));
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    // A view 100 high over content 300 high allows y from -200 to 0. The min with 0 keeps the
    // lower limit from passing the upper one, which std::clamp requires, and pins content smaller
    // than the view at 0.
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    float minX = std::min(0.0f, view.width - inner.width);
    float minY = std::min(0.0f, view.height - inner.height);
    return Vec2(std::clamp(position.x, minX, 0.0f), std::clamp(position.y, minY, 0.0f));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container is missing until init() has made it. Passing its present size widens it to a
    // larger view where needed and keeps the shown top, using the old height in _placedViewHeight.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

// ---- jumps and glides ----

float ScrollView::verticalTarget(float percent) const {
    // View 100, content 300, percent 25: -200 * 0.75 = -150, which leaves 50 hidden above.
    float p = std::clamp(percent, 0.0f, 100.0f);
    return (getContentSize().height - _inner->getContentSize().height) * (1.0f - p / 100.0f);
}

float ScrollView::horizontalTarget(float percent) const {
    // The factor is not reversed here, since x = 0 already shows the left edge: with -200 to
    // travel, percent 25 gives -50.
    float p = std::clamp(percent, 0.0f, 100.0f);
    return (getContentSize().width - _inner->getContentSize().width) * (p / 100.0f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Comes first because a subclass may change the content size here, and the target is computed
    // from it. A running glide must stop too, or its next step would overwrite the jump.
    prepareForScroll();
    stopAutoScroll();
    setInnerContainerPosition(Vec2(_inner->getPositionX(), verticalTarget(percent)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    prepareForScroll();
    stopAutoScroll();
    setInnerContainerPosition(Vec2(horizontalTarget(percent), _inner->getPositionY()));
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    prepareForScroll();
    startAutoScroll(Vec2(_inner->getPositionX(), verticalTarget(percent)), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    prepareForScroll();
    startAutoScroll(Vec2(horizontalTarget(percent), _inner->getPositionY()), time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    // Both glides share one key and one set of fields, so the old one ends before the new start is
    // recorded.
    stopAutoScroll();
    Vec2 clamped = clampToBounds(target);
    // Without a duration the view lands at once; this also keeps the step from dividing by zero.
    if (time <= 0.0f) {
        _inner->setPosition(clamped);
        return;
    }
    _autoScrolling = true;
    _autoAttenuated = attenuated;
    _autoStart = _inner->getPosition();
    _autoTarget = clamped;
    _autoDuration = time;
    _autoElapsed = 0.0;
    schedule([this](float dt) { stepAutoScroll(dt); }, 0.0f, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    _autoElapsed += dt;
    bool done = ActionInterval::hasReached(_autoElapsed, _autoDuration);
    // The last step uses exactly 1, however far the frame overshot, so the glide lands on the
    // target and not past it.
    float t = done ? 1.0f : static_cast<float>(_autoElapsed / _autoDuration);
    _inner->setPosition(lerp(_autoStart, _autoTarget, _autoAttenuated ? easeOutCubic(t) : t));
    if (done) stopAutoScroll();
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

// ---- content ----

void ScrollView::addToInnerContainer(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder) { addToInnerContainer(child, localZOrder); }

// Goes through the container's override, so onInnerChildRemoved() runs for this path as well.
void ScrollView::removeChild(Node* child, bool cleanup) { _inner->removeChild(child, cleanup); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

const RefVector<Node*>& ScrollView::getChildren() const { return _inner->getChildren(); }

Node* ScrollView::getChildByName(const std::string& name) const {
    return _inner->getChildByName(name);
}

// ---- touches ----

void ScrollView::setTrackedTouch(Touch* touch) {
    // Retained before the old one is released, so that passing the same touch twice cannot free it
    // in between. The flags restart with each finger.
    if (touch) touch->retain();
    if (_trackedTouch) _trackedTouch->release();
    _trackedTouch = touch;
    _tookOver = false;
    _moveSeen = false;
}

// One finger scrolls at a time; the latest to go down wins, so a touch that
// never reported its end (its widget was removed) cannot block the view.
void ScrollView::trackTouch(TouchEventType type, Widget* sender, Touch* touch) {
    if (type == TouchEventType::BEGAN) {
        // The same touch can be reported both by a widget and by the view itself; starting over
        // would lose its progress.
        if (touch == _trackedTouch) return;
        stopAutoScroll();
        setTrackedTouch(touch);
        return;
    }
    if (touch != _trackedTouch) return;
    // The tracked finger ended or was cancelled, so it is let go.
    if (type != TouchEventType::MOVED) {
        setTrackedTouch(nullptr);
        return;
    }
    // _lastMoveLocation may still hold the previous finger's last point, so it counts only once
    // this finger has moved.
    if (_moveSeen && touch->getLocation() == _lastMoveLocation) return;
    _moveSeen = true;
    _lastMoveLocation = touch->getLocation();
    if (_direction == Direction::NONE) return;
    if (!_tookOver) {
        // Exactly 10 away does not scroll yet. Only the move that crosses the limit is applied,
        // not the whole way: from 8 to 12 along the scroll axis shifts the content by 4. After
        // that, coming back near the start keeps scrolling.
        if (touch->getLocation().distance(touch->getStartLocation()) <= TAKE_OVER_DISTANCE) return;
        _tookOver = true;
        if (sender != this) sender->yieldTouch();
    }
    // In the view's own space, so that a scaled popup scrolls with the finger.
    Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    Vec2 position = _inner->getPosition();
    // Each test excludes only the opposite axis, so BOTH passes the two of them.
    if (_direction != Direction::HORIZONTAL) position.y += delta.y;
    if (_direction != Direction::VERTICAL) position.x += delta.x;
    setInnerContainerPosition(position);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Keeps the view alive through both calls, in case a listener drops the last reference to it.
    RefHold hold(this);
    trackTouch(type, sender, touch);
    Layout::interceptTouchEvent(type, sender, touch);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    RefHold hold(this);
    // A touch the base class refuses is not tracked.
    if (!Layout::onTouchBegan(touch, event)) return false;
    trackTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefHold hold(this);
    Layout::onTouchMoved(touch, event);
    trackTouch(TouchEventType::MOVED, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefHold hold(this);
    Layout::onTouchEnded(touch, event);
    trackTouch(TouchEventType::ENDED, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefHold hold(this);
    Layout::onTouchCancelled(touch, event);
    trackTouch(TouchEventType::CANCELED, this, touch);
}

// ---- copies ----

Widget* ScrollView::createEmptyCopy() const { return ScrollView::create(); }

void ScrollView::copyKindProperties(const Widget* model) {
    Layout::copyKindProperties(model);
    auto* view = static_cast<const ScrollView*>(model);
    // Set directly, so a subclass's setDirection() does not run. The model must be a ScrollView,
    // as the cast is unchecked.
    _direction = view->_direction;
    _bounceEnabled = view->_bounceEnabled;
    _scrollBarEnabled = view->_scrollBarEnabled;
}

void ScrollView::copyClonedChildren(const Widget* model) {
    auto* view = static_cast<const ScrollView*>(model);
    for (Node* child : view->getChildren()) {
        // Children that yield no copy are skipped. Adding directly to the container avoids a
        // subclass's addChild().
        if (Node* copy = cloneNode(child)) addToInnerContainer(copy, copy->getLocalZOrder());
    }
    setInnerContainerSize(view->getInnerContainerSize());
    setInnerContainerPosition(view->getInnerContainerPosition());
}

}  // namespace eng::ui
