/*
 * Turns the touches of up to two fingers into gesture events. A touch fills the first free finger
 * slot; moves then drive a pan for one finger, or a pinch and rotation for two, and lifting a lone
 * first finger decides between tap and swipe. Two scheduler timers settle the long press and the
 * held-back single tap, and each has a pending flag that must still be set when it runs. The pan,
 * pinch and rotation objects are kept from move to move, while the pending tap outlives its touch
 * to be compared with the next one.
 */
#include "game/world/simple_gesture_recognizer.h"

#include <cmath>
#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace {

constexpr char kLongPressCheck[] = "TSimpleGestureRecognizer.longPressCheck";
constexpr char kTapCheck[] = "TSimpleGestureRecognizer.tapCheck";
// Two taps closer than this (points, squared) make a double tap.
constexpr float kDoubleTapDistanceSquared = 400.0f;
constexpr float kDegreesPerRadian = 57.29578f;

// Retains `value` into `slot`, releasing what the slot held.
template <class T>
void hold(T*& slot, T* value) {
    // Retaining first keeps the object alive when the slot already holds the same one.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

}  // namespace

TSimpleGestureRecognizer::~TSimpleGestureRecognizer() {
    // The timer callbacks capture a bare this, so they must be gone before the object is.
    scheduler()->unscheduleAllForTarget(this);
    releaseAll();
}

bool TSimpleGestureRecognizer::init() {
    TGestureRecognizer::init();
    releaseAll();
    _tapPossible = false;
    _longPressPending = false;
    _tapFirePending = false;
    return true;
}

double TSimpleGestureRecognizer::getCurrentTime() {
    // A failed read is tried again; a clock that keeps failing leaves the
    // last good reading rather than stalling the frame.
    static int64_t lastMicros = 0;
    int64_t micros = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (eng::Clock::get()->readWallMicros(&micros)) {
            lastMicros = micros;
            break;
        }
    }
    // 2,500,000 microseconds become 2.5 seconds. The result is 0 until a first read succeeds.
    return static_cast<double>(lastMicros) / 1e6;
}

void TSimpleGestureRecognizer::fingerDown(Finger& finger, eng::Touch* touch) {
    hold(finger.touch, touch);
    // All three points start equal, so the first move's step is measured from where the finger
    // went down.
    finger.start = finger.previous = finger.current = touch->getLocation();
    finger.moved = false;
}

void TSimpleGestureRecognizer::releaseFinger(Finger& finger) {
    hold(finger.touch, static_cast<eng::Touch*>(nullptr));
    finger.moved = false;
}

void TSimpleGestureRecognizer::releaseAll() {
    releaseFinger(_first);
    releaseFinger(_second);
    hold(_pendingTap, static_cast<TGestureTap*>(nullptr));
    hold(_pan, static_cast<TGesturePan*>(nullptr));
    hold(_pinch, static_cast<TGesturePinch*>(nullptr));
    hold(_rotation, static_cast<TGestureRotation*>(nullptr));
}

void TSimpleGestureRecognizer::scheduleOnce(const std::string& key, float delay,
                                            void (TSimpleGestureRecognizer::*check)()) {
    // Dropping the earlier timer of this key makes the delay count from now.
    scheduler()->unschedule(key, this);
    scheduler()->schedule(
        [this, check](float) {
            // The handler may let go of the recognizer from inside the check.
            eng::RefHold self(this);
            (this->*check)();
        },
        this, 0.0f, 0, delay, false, key);
}

bool TSimpleGestureRecognizer::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (!_first.touch) {
        fingerDown(_first, touch);
        _firstStartTime = _firstEndTime = getCurrentTime();
        _tapPossible = true;
        // A timer left from an earlier touch may still run; with the flag down it does nothing,
        // and when long presses are enabled it is replaced below.
        _longPressPending = false;
        if (getLongPressEnabled()) {
            scheduleOnce(kLongPressCheck, getLongPressThreshold(),
                         &TSimpleGestureRecognizer::onLongPressCheck);
            _longPressPending = true;
        }
    } else if (!_second.touch) {
        eng::trace("TouchBegan: enter f1");
        fingerDown(_second, touch);
    } else {
        eng::trace("TouchBegan: More than 2 fingers are used - Ignored");
        // Fingers still on the screen now match neither slot, so their moves are ignored.
        releaseAll();
    }
    return false;
}

void TSimpleGestureRecognizer::onLongPressCheck() {
    // One move event of any length rules the long press out; unlike for taps, there is no
    // tolerance.
    if (!_longPressPending || !_first.touch || _first.moved) return;
    TGestureLongPress* longPress = TGestureLongPress::create();
    longPress->setID(nextID(getLastLongPressID()));
    longPress->setLocation(_first.start);
    longPress->setThreshold(getLongPressThreshold());
    fireLongPressEvent(longPress);
}

void TSimpleGestureRecognizer::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    if (touch && touch == _first.touch) {
        firstFingerMoved(touch->getLocation());
    } else if (touch && touch == _second.touch) {
        _second.moved = true;
        _second.previous = _second.current;
        _second.current = touch->getLocation();
    } else {
        return;
    }
    // Each finger must have moved since it went down before the pair is judged.
    if (_first.touch && _second.touch && _first.moved && _second.moved) twoFingersMoved();
}

void TSimpleGestureRecognizer::firstFingerMoved(const eng::Vec2& location) {
    _first.moved = true;
    _first.previous = _first.current;
    _first.current = location;
    if ((getTapEnabled() || getDoubleTapEnabled()) && _tapPossible) {
        // Measured per move event, not from where the finger went down.
        const eng::Vec2 step = _first.current - _first.previous;
        const eng::Vec2& tolerance = getTapFingerMoveTolerance();
        // With a tolerance of 10, three steps of 8 keep the tap possible although the finger is 24
        // away, while a single step of 11 ends it. Once lost, the tap stays lost until a new first
        // finger goes down.
        if (std::fabs(step.x) > tolerance.x || std::fabs(step.y) > tolerance.y) {
            _tapPossible = false;
        }
    }
    if (getPanEnabled() && !_second.touch) {
        // One object serves the whole pan, so its ID is taken once. The translation is the last
        // step, not the total: x going 10, 14, 20 reports 4, then 6.
        if (!_pan) {
            hold(_pan, TGesturePan::create());
            _pan->setID(nextID(getLastPanID()));
        }
        _pan->setLocation(_first.current);
        _pan->setTranslation(_first.current - _first.previous);
        firePanEvent(_pan);
    }
}

void TSimpleGestureRecognizer::twoFingersMoved() {
    const float startDistance = _first.start.distance(_second.start);
    const float distance = _first.current.distance(_second.current);
    // Fingers that touch at the start or now give no ratio; wait for the
    // next move.
    if (startDistance <= 0.0f || distance <= 0.0f) return;
    // Fingers going from 100 to 125 apart give |100/125 - 1| = 0.2 and a scale of 1.25. Closing
    // from 100 to 80 gives 0.25 and a scale of 0.8.
    const float change = std::fabs(startDistance / distance - 1.0f);
    const eng::Vec2 startMidpoint = _first.start.getMidpoint(_second.start);
    if (getPinchEnabled() && change > getPinchFingersDistanceChangeTolerance()) {
        // The location stays where the pinch began, however the fingers drift.
        const eng::Vec2 location = _pinch ? _pinch->getLocation() : startMidpoint;
        if (!_pinch) {
            hold(_pinch, TGesturePinch::create());
            _pinch->setID(nextID(getLastPinchID()));
        }
        _pinch->setLocation(location);
        _pinch->setScale(distance / startDistance);
        firePinchEvent(_pinch);
    }
    // Tested apart from the pinch: a change above the pinch tolerance and below the rotation one
    // fires both events in the same move.
    if (getRotationEnabled() && change < getRotationFingersDistanceChangeTolerance()) {
        const eng::Vec2 centre = _rotation ? _rotation->getLocation() : startMidpoint;
        const float first = (_first.current - centre).getAngle(_first.start - centre);
        const float second = (_second.current - centre).getAngle(_second.start - centre);
        // The finger that turned further decides, with its sign kept: 10 and -30 degrees give -30.
        // Both angles run from the start points, so the result is the total turn, not the last
        // step.
        const float turn = std::fabs(first) >= std::fabs(second) ? first : second;
        if (!_rotation) {
            hold(_rotation, TGestureRotation::create());
            _rotation->setID(nextID(getLastRotationID()));
        }
        _rotation->setLocation(centre);
        _rotation->setRotation(turn * kDegreesPerRadian);
        fireRotationEvent(_rotation);
    }
}

void TSimpleGestureRecognizer::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    // Only a first finger lifted with no second one down can end as a tap or swipe; otherwise its
    // slot is just emptied. Dropping the pan makes the next one start with a new ID.
    if (touch && touch == _first.touch && !_second.touch) {
        firstFingerLifted(touch->getLocation());
        hold(_pan, static_cast<TGesturePan*>(nullptr));
    } else if (touch && touch == _first.touch) {
        releaseFinger(_first);
        hold(_pan, static_cast<TGesturePan*>(nullptr));
    } else if (touch && touch == _second.touch) {
        // The first finger may go on panning with the same gesture.
        releaseFinger(_second);
    } else {
        releaseAll();
    }
    // Lifting any finger ends both two-finger gestures.
    hold(_pinch, static_cast<TGesturePinch*>(nullptr));
    hold(_rotation, static_cast<TGestureRotation*>(nullptr));
}

void TSimpleGestureRecognizer::firstFingerLifted(const eng::Vec2& location) {
    _longPressPending = false;
    _first.current = location;
    _firstEndTime = getCurrentTime();
    const double elapsed = _firstEndTime - _firstStartTime;
    // A touch that may still be a tap never becomes a swipe, even when tapEnded finds it too long.
    // A swipe needs the tap ruled out by movement, or both tap kinds disabled.
    if ((getTapEnabled() || getDoubleTapEnabled()) && _tapPossible) {
        tapEnded();
    } else if (getSwipeEnabled() && elapsed < getSwipeThreshold() &&
               _first.current != _first.start) {
        TGestureSwipe* swipe = TGestureSwipe::create();
        swipe->setID(nextID(getLastSwipeID()));
        swipe->setLocation(_first.start);
        swipe->setEndLocation(_first.current);
        swipe->setDuration(static_cast<float>(elapsed));
        fireSwipeEvent(swipe);
    }
    releaseFinger(_first);
}

void TSimpleGestureRecognizer::tapEnded() {
    // Taken out here: whatever this touch was, the earlier tap can no longer
    // become the first half of a double tap.
    TGestureTap* previous = _pendingTap;
    // The slot's reference passes to previous, which is released at the end of this method; hold
    // can then fill the empty slot without releasing the old tap early.
    _pendingTap = nullptr;
    const double previousEndTime = _pendingTapEndTime;
    if (_firstEndTime - _firstStartTime < getTapThreshold()) {
        TGestureTap* tap = TGestureTap::create();
        tap->setID(nextID(getLastTapID()));
        tap->setLocation(_first.start);
        tap->setNumClicks(1);
        // The interval runs from the earlier tap's lift to this touch's start. The distance limit
        // is 20 points: an offset of (12, 15) gives 369 and passes, (12, 16) gives exactly 400 and
        // does not.
        const bool isDouble =
            getDoubleTapEnabled() && previous &&
            _firstStartTime - previousEndTime < getDoubleTapInterval() &&
            previous->getLocation().distanceSquared(_first.start) < kDoubleTapDistanceSquared;
        const bool waitForDouble =
            getDoubleTapEnabled() && getTapRequiresDoubleTapRecognitionToFail();
        if (getTapEnabled() && isDouble) {
            // When single taps need not wait, the second tap is reported as a single and then as a
            // double.
            if (!getTapRequiresDoubleTapRecognitionToFail()) fireTapEvent(tap);
        } else if (getTapEnabled() && waitForDouble) {
            scheduleOnce(kTapCheck, getDoubleTapInterval(), &TSimpleGestureRecognizer::onTapCheck);
            _tapFirePending = true;
        } else if (getTapEnabled()) {
            fireTapEvent(tap);
        }
        if (isDouble) {
            // Stops the earlier tap's timer from still reporting it as a single.
            _tapFirePending = false;
            TGestureTap* doubleTap = TGestureTap::create();
            doubleTap->setID(nextID(getLastTapID()));
            doubleTap->setLocation(tap->getLocation());
            doubleTap->setNumClicks(2);
            fireTapEvent(doubleTap);
        }
        // A double is not kept, so a third quick tap starts a new sequence instead of making a
        // second double.
        if (getDoubleTapEnabled() && !isDouble) {
            hold(_pendingTap, tap);
            _pendingTapEndTime = _firstEndTime;
        }
    }
    if (previous) previous->release();
}

void TSimpleGestureRecognizer::onTapCheck() {
    // The pending tap may have been taken by a later touch or cleared by releaseAll.
    if (!_tapFirePending || !_pendingTap) return;
    _tapFirePending = false;
    fireTapEvent(_pendingTap);
}

void TSimpleGestureRecognizer::onTouchCancelled(eng::Touch* touch, eng::Event* /*event*/) {
    // A cancelled finger is emptied without being judged, so it yields no tap or swipe, and the
    // long press check finds no touch.
    if (touch && touch == _first.touch) {
        releaseFinger(_first);
    } else if (touch && touch == _second.touch) {
        releaseFinger(_second);
    } else {
        releaseAll();
    }
}
