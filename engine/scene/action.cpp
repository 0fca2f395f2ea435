/*
 * Turns frame time into progress and hands it to update. Starting an interval or instant action
 * resets its state, so it can run again; each step then calls update, and isDone reports the end.
 */
#include "engine/scene/action.h"

#include "engine/core/frame_time.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::hasReached(double time, double boundary) {
    return frameTimeHasReached(time, boundary);
}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(std::max(0.0f, duration));
    _elapsed = 0.0;
    _firstTick = true;
    return true;
}

// The _firstTick test keeps a zero-duration action from counting as done before its one step has
// applied t = 1.
bool ActionInterval::isDone() const { return !_firstTick && hasReached(_elapsed, getDuration()); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0;
    } else {
        _elapsed += dt;
    }
    double duration = getDuration();
    // Testing for the end first avoids dividing by a zero duration. Halfway, 0.5 s of 2 s gives
    // 0.25.
    float t = hasReached(_elapsed, duration) ? 1.0f : static_cast<float>(_elapsed / duration);
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace eng
