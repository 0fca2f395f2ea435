#pragma once

#include "engine/events/event.h"

namespace eng {

class EventKeyboard : public Event {
public:
    // The platform's back key and the desktop's Escape share one code, so the
    // game handles both with one case.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,
        KEY_ENTER = 7,
        KEY_SPACE = 8,
        KEY_MENU = 9,
    };

    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace eng
