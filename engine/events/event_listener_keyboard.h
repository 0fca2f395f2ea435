/*
 * Defines a listener with separate callbacks for key presses and releases, which the caller fills
 * in after create.
 */
#pragma once

#include <functional>

#include "engine/core/create.h"
#include "engine/events/event_keyboard.h"
#include "engine/events/event_listener.h"

namespace eng {

// Every keyboard listener receives every key event; keys are not claimed.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // One callback is enough, but it must be set before registering; a listener fresh from create
    // is refused.
    bool checkAvailable() const override {
        return static_cast<bool>(onKeyPressed) || static_cast<bool>(onKeyReleased);
    }

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace eng
