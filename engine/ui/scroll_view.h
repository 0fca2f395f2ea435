#pragma once

#include <string>

#include "engine/ui/layout.h"

namespace eng::ui {

class ScrollInnerContainer;

// A clipping panel whose content lives in an inner container that the
// finger drags within the view's bounds (no bounce: the bounce flag is kept
// for the layouts). Touch is on by default.
//
// Take-over: a touch that began on a widget inside the view reaches the
// view through interceptTouchEvent(). Once the finger is more than
// TAKE_OVER_DISTANCE from where it went down, the view scrolls with it; the
// widget keeps receiving its moves but releases as CANCELED.
//
// Children added to the view go into the inner container; getChildByName()
// looks there, also when called through a plain Node pointer. getChildren()
// called on a ScrollView gives the content too, but called through a plain
// Node pointer it gives the node's real children (the inner container), which
// is what the scene traversals need.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static constexpr float TAKE_OVER_DISTANCE = 10.0f;

    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    Layout* getInnerContainer() const;
    // Never smaller than the view. The part of the content shown at the top
    // stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The inner container's lower-left corner in the view, kept within the
    // scroll bounds: y from (view height - inner height) up to 0, x from
    // (view width - inner width) up to 0.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // Vertical percent 0 shows the top and 100 the bottom:
    // inner y = (view height - inner height) * (1 - percent / 100).
    // Horizontal percent 0 shows the left edge and 100 the right one.
    void jumpToTop() { jumpToPercentVertical(0.0f); }
    void jumpToBottom() { jumpToPercentVertical(100.0f); }
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Glides there in `time` seconds of frame time, easing out when
    // attenuated, and lands exactly on the target. A drag stops it.
    void scrollToBottom(float time, bool attenuated) {
        scrollToPercentVertical(100.0f, time, attenuated);
    }
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();

    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The content: the inner container's children.
    const RefVector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getChildByName(const std::string& name) const override;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;
    void onSizeChanged() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Adds to the inner container, bypassing what subclasses do in addChild.
    void addToInnerContainer(Node* child, int localZOrder);
    // Runs before every jump or scroll; list views lay out pending changes.
    virtual void prepareForScroll() {}
    // A child left the inner container, whoever removed it.
    virtual void onInnerChildRemoved(Node*) {}

private:
    friend class ScrollInnerContainer;

    void trackTouch(TouchEventType type, Widget* sender, Touch* touch);
    void setTrackedTouch(Touch* touch);
    Vec2 clampToBounds(const Vec2& position) const;
    float verticalTarget(float percent) const;
    float horizontalTarget(float percent) const;
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void stepAutoScroll(float dt);

    ScrollInnerContainer* _inner = nullptr;  // also a child
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _scrollBarEnabled = true;
    // The view height the inner container was last placed against, to keep
    // the shown top in place when either size changes.
    float _placedViewHeight = 0.0f;

    Touch* _trackedTouch = nullptr;  // retained; the finger that may scroll
    bool _tookOver = false;
    // A row that does not swallow lets the view claim the same finger too;
    // the second report of one move must not scroll again.
    bool _moveSeen = false;
    Vec2 _lastMoveLocation;

    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    Vec2 _autoStart;
    Vec2 _autoTarget;
    float _autoDuration = 0.0f;
    double _autoElapsed = 0.0;
};

}  // namespace eng::ui
