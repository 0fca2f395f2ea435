/*
 * Actions that do their whole work in a single update and ignore the progress value passed to it.
 * Some call a stored function, the others change the target node and do nothing when there is no
 * target. Clones are built afresh from the stored function or position, so they share no running
 * state with the action they copy.
 */
#include "engine/actions/instant_actions.h"

#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleased<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    _function = function;
    return true;
}

CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an action without one does nothing.
    if (!_function) return;
    // The function may drop the last reference to this action; it must
    // outlive the call it is making.
    RefHold hold(this);
    _function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAutoreleased<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    _function = function;
    return true;
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_function); }

// A call has no opposite, so the reverse makes the same call.
CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) {
    if (!_function) return;
    // Needed as in CallFunc: the function may release this action while it is still running.
    RefHold hold(this);
    _function(getTarget());
}

Show* Show::create() { return createAutoreleased<Show>(); }

Show* Show::clone() const { return Show::create(); }

// Undoes the effect only for a node that was hidden before; the reverse hides it in any case.
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

Hide* Hide::clone() const { return Hide::create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }

ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

// Toggling twice restores the first state, so the action is its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const { return clone(); }

void ToggleVisibility::update(float) {
    if (Node* target = getTarget()) target->setVisible(!target->isVisible());
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }

void RemoveSelf::update(float) {
    // Kept as the last step: the clean-up stops this action too, so code after it could not count
    // on a target.
    if (Node* target = getTarget()) target->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

Place* Place::clone() const { return Place::create(_position); }

void Place::update(float) {
    if (Node* target = getTarget()) target->setPosition(_position);
}

}  // namespace eng
