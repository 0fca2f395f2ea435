#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ref_vector.h"
#include "engine/scene/action.h"

namespace eng {

// Runs its members side by side. It lasts as long as its longest member;
// a shorter member finishes with t = 1 at its own end and then holds.
class Spawn : public ActionInterval {
public:
    // Null, with a logged error, when a member is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Each member reversed, a shorter one delayed so that it ends with the
    // spawn; null when one has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefVector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

}  // namespace eng
