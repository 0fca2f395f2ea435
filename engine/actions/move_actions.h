#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/action.h"

namespace eng {

// Moves the node from wherever it is when the action starts to a position.
// A zero duration is a jump.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _startPosition;
    Vec2 _endPosition;
};

// Moves the node by a delta from its position when the action starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 _delta;
};

}  // namespace eng
