#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ref_vector.h"
#include "engine/scene/action.h"

namespace eng {

// Runs its members one after another. Time carries across the boundaries:
// a step that crosses the end of a member finishes it with t = 1 and spends
// the rest on the members after it, running any instants in between in
// order, all within that step. Each member reads its start values when it
// begins, after the member before it has finished.
//
// A member may stop every action of the node (a call that does so ends the
// sequence: nothing after it runs) or remove the node. An action object
// belongs to one place at a time; clone() it to use it twice.
class Sequence : public ActionInterval {
public:
    // Null, with a logged error, when a member is null. An empty sequence
    // finishes in its first step.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reversed members in reverse order; null when one has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const RefVector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    RefVector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;  // each member's end time from the sequence's start
    size_t _current = 0;        // the first member not finished yet
    bool _currentStarted = false;
};

}  // namespace eng
