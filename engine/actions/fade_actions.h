#pragma once

#include <cstdint>

#include "engine/scene/action.h"

namespace eng {

// Changes the node's opacity from its value when the action starts.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
};

// To full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);

    FadeIn* clone() const override;
    // A fade-out of the same length.
    FadeTo* reverse() const override;
};

// To transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);

    FadeOut* clone() const override;
    // A fade-in of the same length.
    FadeTo* reverse() const override;
};

}  // namespace eng
