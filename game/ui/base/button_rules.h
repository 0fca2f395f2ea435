#pragma once

#include <functional>

#include "engine/ui/widget.h"

// The touch rules every menu button follows.

// Gives the widget touches and the menus' press feedback: a "Button"
// component shrinking it to 0.8 of its scale while pressed.
void addMenuPressFeedback(eng::ui::Widget* button);
// The HUD's press feedback: from 1.0 to 0.8, whatever the widget's scale.
void addHudPressFeedback(eng::ui::Widget* button);

// Plays the sender's "Button" feedback for the event: the pressed look on
// began, pressed or released by where the finger is on moved, released on
// ended and cancelled. True for an ended touch, the moment a button acts.
// A sender without the component logs "Button component is null ptr" and
// answers false: the touch is ignored.
bool pressFeedback(eng::Ref* sender, eng::ui::TouchEventType type);

// A button that spends diamonds at once. With the second-tap setting on,
// its "DoubleTap" component makes the first tap only warn and arm the
// button, and the second spend; with the setting off, or without the
// component, every tap spends. Call from the button's touch callback with
// the spend; true when it ran. The component sits on the button unless a
// holder (the panel around it) is given.
bool diamondSpendTap(eng::Ref* sender, eng::ui::TouchEventType type,
                     const std::function<void()>& spend, eng::Node* secondTapHolder = nullptr);

// Hands the widget's touches to the owner's handler; nothing without the
// widget (a layout that lacks it has logged so).
template <class Owner>
void listenTouches(eng::ui::Widget* widget, Owner* owner,
                   void (Owner::*handler)(eng::Ref*, eng::ui::TouchEventType)) {
    if (!widget) return;
    widget->addTouchEventListener([owner, handler](eng::Ref* sender, eng::ui::TouchEventType type) {
        (owner->*handler)(sender, type);
    });
}
