#pragma once

#include <utility>
#include <vector>

#include "engine/events/event.h"

namespace eng {

class Touch;

// One phase of one or more fingers. The codes keep the order 0 began, 1 moved,
// 2 ended, 3 cancelled, which widgets pass on as their event kinds.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace eng
