/*
 * Creates an autoreleased keyboard listener with both callbacks still empty.
 */
#include "engine/events/event_listener_keyboard.h"

namespace eng {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

}  // namespace eng
