#include "engine/events/event_dispatcher.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}

}  // namespace eng
