#pragma once

#include "engine/core/ref.h"

namespace eng {

class Node;

// Base of every action. The action manager owns running actions and drives
// them once per frame:
// - the first step of an action comes in the first action step after it was
//   run, with dt 0: startWithTarget() reads the node's start values then, not
//   at creation;
// - stop() clears the target. Containers (sequences, repeats) check
//   getTarget() after running a member and return at once when it is null:
//   a callback inside may have stopped every action of its node.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An independent copy that has not started.
    virtual Action* clone() const = 0;
    // The reverse action, or null when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    // Used by containers to point members at a target without starting them.
    void setTarget(Node* target) { _target = target; }

private:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

private:
    float _duration = 0.0f;
};

// An action spread over its duration. The first step applies t = 0 (t = 1
// for a zero duration); later steps add dt, and the step that reaches the
// duration applies exactly t = 1 and finishes it.
class ActionInterval : public FiniteTimeAction {
public:
    // Whether `time` has arrived at `boundary`. Frame times are floats that
    // are rarely exact (60 frames of 1/60 s do not sum to 1 s), so a time
    // short of the boundary by far less than any frame counts as arrived:
    // a 1 s action ends after exactly 60 such frames. Containers use the
    // same test for the boundaries between their members.
    static bool hasReached(double time, double boundary);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

private:
    double _elapsed = 0.0;  // summed in double so long runs of frames do not drift
    bool _firstTick = true;
};

// An action that happens at once: its first step applies update(1) and it
// is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

}  // namespace eng
