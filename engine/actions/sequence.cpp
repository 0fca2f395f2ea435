#include "engine/actions/sequence.h"

#include <algorithm>

#include "engine/core/create.h"
#include "engine/core/log.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double end = 0.0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            log("Sequence: action %zu of %zu is null", i, actions.size());
            return false;
        }
        end += actions[i]->getDuration();
        _ends.push_back(end);
        _actions.pushBack(actions[i]);
    }
    return initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.raw().rbegin(); it != _actions.raw().rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) _actions.at(_current)->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!getTarget()) return;
    double time =
        t >= 1.0f ? (_ends.empty() ? 0.0 : _ends.back()) : static_cast<double>(t) * getDuration();
    while (_current < _actions.size()) {
        FiniteTimeAction* member = _actions.at(_current);
        if (!_currentStarted) {
            _currentStarted = true;
            member->startWithTarget(getTarget());
        }
        const double start = _current == 0 ? 0.0 : _ends[_current - 1];
        const double end = _ends[_current];
        if (hasReached(time, end)) {
            member->update(1.0f);
            // The member may have stopped this sequence from inside.
            if (!getTarget()) return;
            member->stop();
            ++_current;
            _currentStarted = false;
            // A time within rounding of the boundary is the boundary: the
            // next member starts from exactly t = 0.
            if (hasReached(end, time)) time = end;
            continue;
        }
        if (end <= start) return;  // an eased time before a zero-length first member
        float local = static_cast<float>((time - start) / (end - start));
        // Only the first member may see a time before its start (an eased
        // one); a later member holds at its start rather than run backwards.
        if (_current > 0) local = std::max(0.0f, local);
        member->update(local);
        return;
    }
}

}  // namespace eng
