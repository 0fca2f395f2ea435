#pragma once

#include <string>
#include <utility>

#include "engine/events/event.h"

namespace eng {

// A named event with an optional pointer that is valid only during the
// dispatch; listeners copy what they want to keep.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)) {}

    const std::string& getEventName() const { return _eventName; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace eng
