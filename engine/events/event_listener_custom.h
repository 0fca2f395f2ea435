/*
 * Defines a listener that pairs one event name with one callback; create builds it, and the
 * dispatcher calls _callback directly as a friend.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/create.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_listener.h"

namespace eng {

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    bool init(const std::string& eventName, const Callback& callback);

    const std::string& getEventName() const { return _eventName; }
    // False for an empty callback, which makes registration fail.
    bool checkAvailable() const override { return static_cast<bool>(_callback); }

protected:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    // create goes through createAutoreleased, which needs access to the protected constructor.
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

private:
    friend class EventDispatcher;

    std::string _eventName;
    Callback _callback;
};

}  // namespace eng
