/*
 * Runs an inner action round after round, carrying time left over from one round into the next.
 * The counted form is driven by progress through its total length and works out the round from
 * that; the endless form steps the inner action directly and restarts it when it is done. Both
 * retain the inner action, and both allow for being stopped from inside it, which clears the
 * target.
 */
#include "engine/actions/repeat.h"

#include <algorithm>

#include "engine/core/create.h"
#include "engine/core/log.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: the action to repeat is null");
        return false;
    }
    action->retain();
    _inner = action;
    _times = times;
    // Zero times gives a zero duration, and update then never starts the inner action.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const { return Repeat::create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    return back ? Repeat::create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _round = 0;
    _roundStarted = false;
}

void Repeat::stop() {
    // Finished rounds were already stopped in update, so only one still under way needs it.
    if (_roundStarted && _round < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!getTarget()) return;
    const double length = _inner->getDuration();
    // The end is computed from the inner length, not from the rounded float duration, so the last
    // round is sure to finish. With a length of 2 and 3 rounds, t = 0.5 gives time 3, halfway
    // through the second round.
    double time = t >= 1.0f ? length * _times : static_cast<double>(t) * getDuration();
    while (_round < _times) {
        if (!_roundStarted) {
            _roundStarted = true;
            _inner->startWithTarget(getTarget());
        }
        const double start = length * _round;
        if (hasReached(time, start + length)) {
            _inner->update(1.0f);
            // stop has then already stopped the inner action, as this round still counted as under
            // way.
            if (!getTarget()) return;  // stopped from inside the inner action
            _inner->stop();
            ++_round;
            _roundStarted = false;
            // A time within rounding of the round's end is moved onto it, so the next round begins
            // at exactly 0.
            if (hasReached(start + length, time)) time = start + length;  // as in Sequence
            continue;
        }
        if (length <= 0.0) return;
        float local = static_cast<float>((time - start) / length);
        // An eased clock may run back past the start of this round. Finished rounds are not
        // reopened, so progress holds at 0; only the first round passes negative progress on.
        if (_round > 0) local = std::max(0.0f, local);
        _inner->update(local);
        return;
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: the action to repeat is null");
        return false;
    }
    action->retain();
    _inner = action;
    // The length of one round, not of the whole loop.
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // A long frame may cover several rounds. With a duration of 1 and 2.5 elapsed, 1.5 is carried
    // into the second round and 0.5 into the third.
    while (getTarget() && _inner->isDone()) {
        const float elapsed = _inner->getElapsed();
        const float duration = _inner->getDuration();
        // Within rounding of the end is the end, as between sequence members.
        const float beyond = hasReached(duration, elapsed) ? 0.0f : elapsed - duration;
        _inner->startWithTarget(getTarget());
        // A zero-length action would be done again at once and keep this loop from ending.
        if (duration <= 0.0f) return;  // one round per frame
        // The new round's first step applies its start at once, so the next
        // frame's time is not swallowed by it.
        _inner->step(0.0f);
        // The step at 0 may have stopped this action, and without time left over the round waits
        // for the next frame.
        if (!getTarget() || beyond <= 0.0f) return;
        _inner->step(beyond);
    }
}

}  // namespace eng
