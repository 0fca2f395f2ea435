#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/scene/action.h"

namespace eng {

// Changes the node's colour from its colour when the action starts.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _startColor;
    Color3B _endColor;
};

}  // namespace eng
