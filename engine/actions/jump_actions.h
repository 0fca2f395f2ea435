#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/action.h"

namespace eng {

// Moves the node in a straight line from its position at start to a
// position while it hops: each of `jumps` hops lifts it by up to `height`
// along a parabola, height × 4f(1 − f) with f the progress through the hop.
// Every hop lands on the line, so the node ends exactly on the position.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _startPosition;
    Vec2 _endPosition;
    float _height = 0.0f;
    int _jumps = 1;
};

// The same hops over a delta from the position at start.
class JumpBy : public JumpTo {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 _delta;
};

}  // namespace eng
