#pragma once

#include "engine/scene/action.h"

// Folds its target newspaper page from one angle by a change over its
// duration: the engine's actions animate the node's own properties, while a
// page's fold lives in its panel's additional transform.
class DumyFlipBy : public eng::ActionInterval {
public:
    static DumyFlipBy* create(float duration, float fromDegrees, float deltaDegrees);
    bool init(float duration, float fromDegrees, float deltaDegrees);

    DumyFlipBy* clone() const override;
    // The fold at from + t x delta; nothing on a target that is not a page.
    void update(float t) override;

private:
    float _fromDegrees = 0.0f;
    float _deltaDegrees = 0.0f;
};
