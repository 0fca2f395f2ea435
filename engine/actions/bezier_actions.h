#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/action.h"

namespace eng {

// The two control points and the end of a cubic curve that starts at the
// node's position.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the node along the cubic from its position at start P0 through the
// configured points: (1−t)³P0 + 3(1−t)²t·c1 + 3(1−t)t²·c2 + t³·end.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _startPosition;
    BezierConfig _config;  // in the parent's space once started
};

// The same curve with every point relative to the position at start.
class BezierBy : public BezierTo {
public:
    static BezierBy* create(float duration, const BezierConfig& offsets);
    bool init(float duration, const BezierConfig& offsets);

    BezierBy* clone() const override;
    // The same path travelled back to where this one starts.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierConfig _offsets;
};

}  // namespace eng
