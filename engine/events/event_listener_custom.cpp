/*
 * Creates a custom-event listener and stores its name and callback. The name must be final before
 * registration, because the dispatcher files the listener under it.
 */
#include "engine/events/event_listener_custom.h"

namespace eng {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const Callback& callback) {
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const Callback& callback) {
    _eventName = eventName;
    _callback = callback;
    return true;
}

}  // namespace eng
