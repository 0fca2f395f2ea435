#include "game/world/gesture.h"

#include <cmath>

TGestureSwipe::Direction TGestureSwipe::getDirection() const {
    const eng::Vec2 swipe = _endLocation - getLocation();
    if (swipe.isZero()) return NONE;
    // Counter-clockwise positive from the swipe onto "up": a swipe to the
    // right is +90.
    const float degrees = swipe.getAngle(eng::Vec2(0, 1)) * 57.29578f;
    if (degrees >= -22.5f && degrees < 22.5f) return UP;
    if (degrees >= 22.5f && degrees < 67.5f) return UP_RIGHT;
    if (degrees >= 67.5f && degrees < 112.5f) return RIGHT;
    if (degrees >= 112.5f && degrees < 157.5f) return DOWN_RIGHT;
    // The angle never leaves [-180, 180]; rounding may put "straight down" a
    // hair past 180.
    if (degrees >= 157.5f || degrees < -157.5f) return DOWN;
    if (degrees >= -157.5f && degrees < -112.5f) return DOWN_LEFT;
    if (degrees >= -112.5f && degrees < -67.5f) return LEFT;
    if (degrees >= -67.5f && degrees < -22.5f) return UP_LEFT;
    return NONE;
}
