#pragma once

#include <SDL2/SDL.h>

#include "engine/core/vec2.h"

namespace eng {

class EventDispatcher;
class GLView;

// Turns SDL mouse and keyboard events into the engine's touches and keys:
//   - the left button is touch 0;
//   - Ctrl held when the button goes down starts a pinch: the press point
//     is the centre, touch 0 follows the mouse and touch 1 mirrors it
//     about the centre, both starting with the first movement;
//   - each wheel notch is a whole synthetic pinch of its own (begin,
//     several spreads or closes, end) of touches 0 and 1 about the mouse;
//   - Escape is the back key; typed text, Backspace and Return go to the
//     input that holds the soft keyboard.
// Window coordinates are scaled to frame pixels (`pixelRatio`, for screens
// whose drawable is larger than the window) and then to design points.
class WindowInput {
public:
    // Half the distance between the two fingers when a wheel pinch begins.
    static constexpr float WHEEL_PINCH_RADIUS = 100.0f;
    // A notch's first spread (or its inverse, to close) is wide enough for a
    // recogniser that ignores small changes, and a recogniser that measures
    // each event against the one before takes it as its reference; the
    // further spreads are what zooms, and each finger's move is an event of
    // its own, so a notch is 2 x WHEEL_SPREADS_PER_NOTCH zoom events.
    static constexpr float WHEEL_PINCH_OPENING = 1.2f;
    static constexpr float WHEEL_PINCH_SPREAD = 1.05f;
    static constexpr int WHEEL_SPREADS_PER_NOTCH = 2;

    // True when the event was input it handled.
    bool handle(const SDL_Event& event, const GLView& view, EventDispatcher* dispatcher);
    void setPixelRatio(float ratio) { _pixelRatio = ratio; }

private:
    Vec2 toPoints(int x, int y, const GLView& view) const;
    void wheelPinch(bool zoomIn, const GLView& view, EventDispatcher* dispatcher);

    enum class Drag { NONE, TOUCH, PINCH_WAITING, PINCH };
    Drag _drag = Drag::NONE;
    Vec2 _centre;  // of a pinch, in design points
    int _mouseX = 0;
    int _mouseY = 0;
    float _pixelRatio = 1.0f;
};

}  // namespace eng
