#pragma once

#include "engine/core/ref.h"
#include "engine/core/vec2.h"
#include "game/world/gesture.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// Turns raw touches into gestures for a handler. The owner feeds it every
// touch event; what is recognized, and the thresholds, are settings.
class TGestureRecognizer : public eng::Ref {
public:
    virtual bool getTapEnabled() const { return _s._tapEnabled; }
    virtual void setTapEnabled(bool enabled) { _s._tapEnabled = enabled; }
    virtual bool getDoubleTapEnabled() const { return _s._doubleTapEnabled; }
    virtual void setDoubleTapEnabled(bool enabled) { _s._doubleTapEnabled = enabled; }
    virtual bool getLongPressEnabled() const { return _s._longPressEnabled; }
    virtual void setLongPressEnabled(bool enabled) { _s._longPressEnabled = enabled; }
    virtual bool getPanEnabled() const { return _s._panEnabled; }
    virtual void setPanEnabled(bool enabled) { _s._panEnabled = enabled; }
    virtual bool getPinchEnabled() const { return _s._pinchEnabled; }
    virtual void setPinchEnabled(bool enabled) { _s._pinchEnabled = enabled; }
    virtual bool getRotationEnabled() const { return _s._rotationEnabled; }
    virtual void setRotationEnabled(bool enabled) { _s._rotationEnabled = enabled; }
    virtual bool getSwipeEnabled() const { return _s._swipeEnabled; }
    virtual void setSwipeEnabled(bool enabled) { _s._swipeEnabled = enabled; }
    // How far a finger may move in one move event, in x and in y, and still
    // make a tap.
    virtual const eng::Vec2& getTapFingerMoveTolerance() const {
        return _s._tapFingerMoveTolerance;
    }
    virtual void setTapFingerMoveTolerance(const eng::Vec2& tolerance) {
        _s._tapFingerMoveTolerance = tolerance;
    }
    // A tap is a touch shorter than this, seconds.
    virtual float getTapThreshold() const { return _s._tapThreshold; }
    virtual void setTapThreshold(float seconds) { _s._tapThreshold = seconds; }
    // The longest wait (s) from one tap's end to the next one's start for a
    // double tap.
    virtual float getDoubleTapInterval() const { return _s._doubleTapInterval; }
    virtual void setDoubleTapInterval(float seconds) { _s._doubleTapInterval = seconds; }
    virtual float getLongPressThreshold() const { return _s._longPressThreshold; }
    virtual void setLongPressThreshold(float seconds) { _s._longPressThreshold = seconds; }
    // When set, a single tap waits for the double-tap interval and fires
    // only if no second tap follows.
    virtual bool getTapRequiresDoubleTapRecognitionToFail() const {
        return _s._tapRequiresDoubleTapRecognitionToFail;
    }
    virtual void setTapRequiresDoubleTapRecognitionToFail(bool requires) {
        _s._tapRequiresDoubleTapRecognitionToFail = requires;
    }
    // Relative change of the finger distance below which two fingers rotate
    // and above which they pinch.
    virtual float getRotationFingersDistanceChangeTolerance() const {
        return _s._rotationFingersDistanceChangeTolerance;
    }
    virtual void setRotationFingersDistanceChangeTolerance(float tolerance) {
        _s._rotationFingersDistanceChangeTolerance = tolerance;
    }
    virtual float getPinchFingersDistanceChangeTolerance() const {
        return _s._pinchFingersDistanceChangeTolerance;
    }
    virtual void setPinchFingersDistanceChangeTolerance(float tolerance) {
        _s._pinchFingersDistanceChangeTolerance = tolerance;
    }
    // A swipe is a touch shorter than this, seconds.
    virtual float getSwipeThreshold() const { return _s._swipeThreshold; }
    virtual void setSwipeThreshold(float seconds) { _s._swipeThreshold = seconds; }

    // The id of the last gesture fired of each kind; -1 before the first.
    virtual int getLastTapID() const { return _s._lastTapID; }
    virtual int getLastLongPressID() const { return _s._lastLongPressID; }
    virtual int getLastPanID() const { return _s._lastPanID; }
    virtual int getLastPinchID() const { return _s._lastPinchID; }
    virtual int getLastRotationID() const { return _s._lastRotationID; }
    virtual int getLastSwipeID() const { return _s._lastSwipeID; }

    // Not owned.
    virtual TGestureHandler* getGestureHandler() const { return _s._gestureHandler; }
    virtual void setGestureHandler(TGestureHandler* handler) { _s._gestureHandler = handler; }

    // Every setting back to its default.
    virtual bool init();

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event) = 0;

    // Each records the gesture's id as the last of its kind and hands the
    // gesture to the handler, when there is one.
    virtual void fireTapEvent(TGestureTap* gesture);
    virtual void fireLongPressEvent(TGestureLongPress* gesture);
    virtual void firePanEvent(TGesturePan* gesture);
    virtual void firePinchEvent(TGesturePinch* gesture);
    virtual void fireRotationEvent(TGestureRotation* gesture);
    virtual void fireSwipeEvent(TGestureSwipe* gesture);

protected:
    TGestureRecognizer() = default;

    // The id for a new gesture of a kind whose last fired id is `last`.
    static int nextID(int last) { return last + 1 < 0 ? 0 : last + 1; }

private:
    // The settings and the last ids, all reset together by init.
    struct State {
        bool _tapEnabled = true;
        bool _doubleTapEnabled = true;
        bool _longPressEnabled = true;
        bool _panEnabled = true;
        bool _pinchEnabled = true;
        bool _rotationEnabled = false;
        bool _swipeEnabled = true;
        eng::Vec2 _tapFingerMoveTolerance{10, 10};
        float _tapThreshold = 1.0f;
        float _doubleTapInterval = 0.3f;
        float _longPressThreshold = 1.0f;
        bool _tapRequiresDoubleTapRecognitionToFail = true;
        float _rotationFingersDistanceChangeTolerance = 0.5f;
        float _pinchFingersDistanceChangeTolerance = 0.1f;
        float _swipeThreshold = 0.3f;
        int _lastTapID = -1;
        int _lastLongPressID = -1;
        int _lastPanID = -1;
        int _lastPinchID = -1;
        int _lastRotationID = -1;
        int _lastSwipeID = -1;
        TGestureHandler* _gestureHandler = nullptr;
    };
    State _s;
};
