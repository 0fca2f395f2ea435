#pragma once

#include "engine/scene/action.h"

namespace eng {

// Turns the node from its rotation when the action starts to an angle in
// degrees (clockwise positive), straight there: no wrapping to the shorter
// way round, so the node ends exactly on the given angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startAngle = 0.0f;
    float _endAngle = 0.0f;
};

// Turns the node by an angle in degrees, clockwise positive.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float _delta = 0.0f;
};

}  // namespace eng
