#pragma once

#include "engine/scene/action.h"

namespace eng {

// Scales the node from its scale when the action starts to the given
// factors. A zero duration sets them at once.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1.0f;
    float _startY = 1.0f;
    float _endX = 1.0f;
    float _endY = 1.0f;
};

// Multiplies the node's scale at start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Null when a factor is zero: there is no way back from a scale of 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1.0f;
    float _factorY = 1.0f;
};

}  // namespace eng
