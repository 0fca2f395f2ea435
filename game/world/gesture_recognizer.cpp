/*
 * Delivers finished gesture records to the handler and keeps the last id of each kind, from which
 * nextID numbers the following gesture.
 */
#include "game/world/gesture_recognizer.h"

bool TGestureRecognizer::init() {
    // This also clears the handler, so setGestureHandler has to come after init.
    _s = State();
    return true;
}

void TGestureRecognizer::fireTapEvent(TGestureTap* gesture) {
    // Stored before the callback, so a handler asking for getLastTapID already sees this gesture;
    // the other kinds keep the same order.
    _s._lastTapID = gesture->getID();
    if (_s._gestureHandler) _s._gestureHandler->onGestureTap(gesture);
}

void TGestureRecognizer::fireLongPressEvent(TGestureLongPress* gesture) {
    _s._lastLongPressID = gesture->getID();
    if (_s._gestureHandler) _s._gestureHandler->onGestureLongPress(gesture);
}

void TGestureRecognizer::firePanEvent(TGesturePan* gesture) {
    _s._lastPanID = gesture->getID();
    if (_s._gestureHandler) _s._gestureHandler->onGesturePan(gesture);
}

void TGestureRecognizer::firePinchEvent(TGesturePinch* gesture) {
    _s._lastPinchID = gesture->getID();
    if (_s._gestureHandler) _s._gestureHandler->onGesturePinch(gesture);
}

void TGestureRecognizer::fireRotationEvent(TGestureRotation* gesture) {
    _s._lastRotationID = gesture->getID();
    if (_s._gestureHandler) _s._gestureHandler->onGestureRotation(gesture);
}

void TGestureRecognizer::fireSwipeEvent(TGestureSwipe* gesture) {
    _s._lastSwipeID = gesture->getID();
    if (_s._gestureHandler) _s._gestureHandler->onGestureSwipe(gesture);
}
