#pragma once

#include "engine/scene/action.h"

namespace eng {

// Runs an action a number of times in a row. Each round restarts the inner
// action, so a relative action (a move by) goes on from where the last
// round ended. A step that crosses the end of a round carries the rest into
// the next.
class Repeat : public ActionInterval {
public:
    // Null, with a logged error, when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _round = 0;
    bool _roundStarted = false;
};

// Runs an interval action over and over and is never done; it ends only when
// stopped. The time beyond the end of one round goes to the next, so the
// loop keeps its pace whatever the frame length. An inner action of zero
// length runs once per frame. It runs only as an action of its own on a
// node: containers drive their members by progress through a known length,
// which an endless loop does not have.
class RepeatForever : public ActionInterval {
public:
    // Null, with a logged error, when the action is null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace eng
