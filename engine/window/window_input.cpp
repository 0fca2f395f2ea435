/*
 * Turns SDL events into touch and key calls on the dispatcher and into edits on the soft keyboard.
 * The _drag state carries a left-button drag from press to release, as one touch or as two
 * mirrored ones, while a wheel event plays out whole gestures before it returns. Mouse positions
 * pass through toPoints() before they reach the dispatcher, and the centre of a pinch is kept in
 * those converted points between events.
 */
#include "engine/window/window_input.h"

#include <cstdlib>
#include <string>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/gl_view.h"
#include "engine/ui/soft_keyboard.h"

namespace eng {

namespace {
constexpr int kFirst = 0;
constexpr int kSecond = 1;
}  // namespace

// With a pixel ratio of 2, window x = 300 becomes frame pixel 600, which the view then maps to
// design points.
Vec2 WindowInput::toPoints(int x, int y, const GLView& view) const {
    return view.convertPixelsToPoints(
        Vec2(static_cast<float>(x) * _pixelRatio, static_cast<float>(y) * _pixelRatio));
}

bool WindowInput::handle(const SDL_Event& event, const GLView& view, EventDispatcher* dispatcher) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // A press during an open drag is refused, so finger 0 cannot begin twice without an
            // end in between.
            if (event.button.button != SDL_BUTTON_LEFT || _drag != Drag::NONE) return false;
            _mouseX = event.button.x;
            _mouseY = event.button.y;
            Vec2 at = toPoints(event.button.x, event.button.y, view);
            // Ctrl matters only at the moment of the press. No touch begins yet, as both fingers
            // would lie on the centre, so a Ctrl click without movement sends no touches at all.
            if (SDL_GetModState() & KMOD_CTRL) {
                _centre = at;
                _drag = Drag::PINCH_WAITING;
            } else {
                dispatcher->touchBegan(kFirst, at);
                _drag = Drag::TOUCH;
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            _mouseX = event.motion.x;
            _mouseY = event.motion.y;
            Vec2 at = toPoints(event.motion.x, event.motion.y, view);
            // Reflection about the centre: with the centre at (100, 100) and the mouse at (130,
            // 90), the second finger is at (70, 110). Only the pinch states use it.
            Vec2 mirrored = _centre * 2.0f - at;
            switch (_drag) {
                case Drag::NONE:
                    return false;
                case Drag::TOUCH:
                    dispatcher->touchMoved(kFirst, at);
                    return true;
                case Drag::PINCH_WAITING:
                    dispatcher->touchBegan(kFirst, at);
                    dispatcher->touchBegan(kSecond, mirrored);
                    _drag = Drag::PINCH;
                    return true;
                case Drag::PINCH:
                    dispatcher->touchMoved(kFirst, at);
                    dispatcher->touchMoved(kSecond, mirrored);
                    return true;
            }
            return false;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || _drag == Drag::NONE) return false;
            Vec2 at = toPoints(event.button.x, event.button.y, view);
            // PINCH_WAITING matches neither branch because its touches never began; it only
            // returns to NONE.
            if (_drag == Drag::TOUCH) {
                dispatcher->touchEnded(kFirst, at);
            } else if (_drag == Drag::PINCH) {
                dispatcher->touchEnded(kFirst, at);
                dispatcher->touchEnded(kSecond, _centre * 2.0f - at);
            }
            _drag = Drag::NONE;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // A pinch of its own cannot run while a finger is down.
            if (_drag != Drag::NONE || event.wheel.y == 0) return false;
            // A flipped wheel reports the opposite sign, so it is negated to let a positive count
            // mean zooming in for both kinds.
            int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // wheelPinch() takes its centre from these fields, so they are updated before it is
            // called.
            _mouseX = event.wheel.mouseX;
            _mouseY = event.wheel.mouseY;
            for (int i = 0; i < std::abs(notches); ++i) wheelPinch(notches > 0, view, dispatcher);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (down) {
                    dispatcher->keyPressed(EventKeyboard::KeyCode::KEY_BACK);
                } else {
                    dispatcher->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
                }
                return true;
            }
            // From here on keys act on the press alone. SDL repeats key-down events for a held
            // key, and each one counts, so holding Backspace keeps calling deleteBackward().
            if (!down) return false;
            ui::SoftKeyboard* keyboard = ui::SoftKeyboard::getInstance();
            if (key == SDLK_BACKSPACE) return keyboard->deleteBackward();
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return keyboard->pressReturn();
            return false;
        }
        case SDL_TEXTINPUT:
            return ui::SoftKeyboard::getInstance()->typeText(event.text.text);
        default:
            return false;
    }
}

// Zooming in moves each finger from 100 points off the centre to 120, then 126, then 132.3;
// zooming out goes to about 83.3, 79.4 and 75.6. The two fingers stay opposite each other, so
// their midpoint does not drift.
void WindowInput::wheelPinch(bool zoomIn, const GLView& view, EventDispatcher* dispatcher) {
    const Vec2 centre = toPoints(_mouseX, _mouseY, view);
    const float opening = zoomIn ? WHEEL_PINCH_OPENING : 1.0f / WHEEL_PINCH_OPENING;
    const float spread = zoomIn ? WHEEL_PINCH_SPREAD : 1.0f / WHEEL_PINCH_SPREAD;
    dispatcher->touchBegan(kFirst, centre + Vec2(WHEEL_PINCH_RADIUS, 0));
    dispatcher->touchBegan(kSecond, centre - Vec2(WHEEL_PINCH_RADIUS, 0));
    float radius = WHEEL_PINCH_RADIUS * opening;
    // One pass more than WHEEL_SPREADS_PER_NOTCH, because the first sends the opening alone.
    for (int i = 0; i <= WHEEL_SPREADS_PER_NOTCH; ++i) {
        if (i > 0) radius *= spread;
        dispatcher->touchMoved(kFirst, centre + Vec2(radius, 0));
        dispatcher->touchMoved(kSecond, centre - Vec2(radius, 0));
    }
    // The fingers lift where they last moved to, so the end adds no further change of distance.
    dispatcher->touchEnded(kFirst, centre + Vec2(radius, 0));
    dispatcher->touchEnded(kSecond, centre - Vec2(radius, 0));
}

}  // namespace eng
