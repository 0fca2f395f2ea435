#pragma once

#include <functional>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"

namespace eng {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// The kinds a touch callback receives, in the order the game's handlers
// compare them: 0 began, 1 moved, 2 ended, 3 cancelled.
enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

// Base of every UI widget: a node that can take touches through its own
// scene-graph listener, with colour and opacity cascading to its children.
//
// Touches. With touch enabled the widget claims a began when hitTest()
// accepts the point; it swallows by default. Each event it receives goes
// first to the nearest widget ancestor's interceptTouchEvent() (unless
// propagation is off here; every ancestor decides again for itself), then to
// the widget's callback. A release is ENDED while the finger is inside the
// widget and no scroll ancestor took the touch over, CANCELED otherwise.
// The widget is retained while its callback runs, so the callback may
// remove it.
//
// Size. A widget that adapts its content to its renderer (pictures, texts)
// keeps a custom size apart: while adapting, the content size is the
// renderer's; otherwise it is the custom size.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // ---- touches ----
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Off: this widget's events stop here instead of reaching its ancestors.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    // Replaces the callback; an empty function removes it.
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }

    // World points of the last touch this widget received.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // True when the widget and every ancestor are visible, the point lies in
    // (0, 0, width, height) of this widget and every clipping ancestor
    // contains it too.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether this widget clips what its children draw and where they take
    // touches (panels with clipping on, scroll and list views).
    virtual bool clipsChildren() const { return false; }

    // The pressed look: on while a finger is down inside the widget; tab
    // strips also set it themselves.
    virtual void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    bool isHighlighted() const { return _highlighted; }

    // A descendant's event on its way up. The base passes it on to the next
    // widget ancestor; scroll views also scroll with it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Called by the scroll ancestor that takes the current touch over: the
    // widget loses its highlight and its release arrives as CANCELED.
    void yieldTouch();

    // The nearest ancestor that is a widget; plain nodes in between are
    // skipped. Null when there is none.
    Widget* getWidgetParent() const;

    // ---- look and size ----
    // Draws the widget's pictures through the grey program. Independent of
    // touch enabling; widgets without a picture only keep the flag.
    void setGrey(bool grey) { _grey = grey; }
    bool isGrey() const { return _grey; }

    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return _customSize; }
    // The natural size of what the widget draws; the custom size for widgets
    // that draw nothing of their own.
    virtual Size getVirtualRendererSize() const { return _customSize; }

    // ---- copies ----
    // A deep copy of the widget and its whole subtree, widgets or not: the
    // properties, pictures, texts, touch and swallow flags and grey states.
    // Callbacks, components, actions, steps and listeners are not copied;
    // the copy registers its own listener when touch is enabled.
    Widget* clone() const;

protected:
    Widget() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    // A fresh widget of the model's kind, for clone().
    virtual Widget* createEmptyCopy() const;
    // Copies the kind's own properties; overrides call their base first.
    virtual void copyKindProperties(const Widget* model);
    // Adds copies of the model's children.
    virtual void copyClonedChildren(const Widget* model);
    // Runs after every change of the content size.
    virtual void onSizeChanged() {}
    // For widgets whose renderer changed size: adapting widgets take it.
    void updateContentSizeToRenderer();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Runs after the callback of a release that counted as ENDED.
    virtual void onClicked() {}
    // Hands an event to the next widget ancestor, unless propagation is off.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

private:
    void copyProperties(const Widget* model);
    void notifyTouch(TouchEventType type);

    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained while touch is on
    TouchCallback _touchCallback;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _highlighted = false;
    bool _touchYielded = false;
    bool _grey = false;
    bool _ignoreSize = false;
    Size _customSize;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
};

}  // namespace ui
}  // namespace eng
