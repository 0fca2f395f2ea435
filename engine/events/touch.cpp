/*
 * Starts a finger with all three locations equal and shifts them on each move, so getDelta() is
 * zero until the first moveTo().
 */
#include "engine/events/touch.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& location) {
    return createAutoreleased<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location) {
    _id = id;
    _location = _previousLocation = _startLocation = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    // Must come before the overwrite, or the delta would be zero after each move.
    _previousLocation = _location;
    _location = location;
}

}  // namespace eng
