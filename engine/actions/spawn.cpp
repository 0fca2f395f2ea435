/*
 * Runs several actions on one node at the same time by handing each of them its own share of the
 * common time. startWithTarget starts all members together; update turns its t into seconds, then
 * into a local t per member, and finishes each member once. The _finished flags, one per member in
 * the same order, tell update and stop which members are already done.
 */
#include "engine/actions/spawn.h"

#include <algorithm>

#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/core/create.h"
#include "engine/core/log.h"

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    // Starting from 0 gives an empty spawn a duration of 0.
    float longest = 0.0f;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            log("Spawn: action %zu of %zu is null", i, actions.size());
            return false;
        }
        longest = std::max(longest, actions[i]->getDuration());
        _actions.pushBack(actions[i]);
    }
    _finished.assign(actions.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        // Members of 1 and 3 seconds give leads of 2 and 0: the short one, which ran in the first
        // second, is delayed to run in the last one.
        float lead = getDuration() - action->getDuration();
        if (lead > 0.0f) back = Sequence::create(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared here so that a spawn started a second time runs its members again.
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        // Finished members are skipped because update stops them as they end.
        if (!_finished[i]) _actions.at(i)->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!getTarget()) return;
    const double time = t >= 1.0f ? getDuration() : static_cast<double>(t) * getDuration();
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* member = _actions.at(i);
        const double length = member->getDuration();
        if (hasReached(time, length)) {
            _finished[i] = true;
            member->update(1.0f);
            if (!getTarget()) return;  // stopped from inside the member
            member->stop();
        } else if (length > 0.0) {
            // One second in, a member of 4 seconds gets 0.25. The length test above keeps a
            // zero-length member out of this division.
            member->update(static_cast<float>(time / length));
            if (!getTarget()) return;
        }
    }
}

}  // namespace eng
