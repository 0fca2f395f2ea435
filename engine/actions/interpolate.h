#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/vec2.h"

namespace eng::detail {

// Written as a(1 - t) + bt rather than a + (b - a)t so that t = 1 yields b
// exactly and a move ends on its target, not a rounding step beside it.
inline float lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }

inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// Eased times may overshoot [0, 1]; a colour channel or opacity stays in
// range instead of wrapping round.
inline uint8_t lerpChannel(uint8_t a, uint8_t b, float t) {
    float value = std::round(lerp(a, b, t));
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace eng::detail
