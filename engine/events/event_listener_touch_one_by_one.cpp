/*
 * Builds autoreleased one-by-one touch listeners and duplicates them: clone() starts from a fresh
 * create() and carries over the four callbacks, the swallow flag and the enabled state.
 */
#include "engine/events/event_listener_touch_one_by_one.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (!copy) return nullptr;
    // Each std::function is copied, so reassigning a callback on one listener leaves the other
    // unchanged.
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace eng
