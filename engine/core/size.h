/*
 * A width and height pair that scales by a factor and compares exactly. Division does not check
 * for zero.
 */
#pragma once

#include "engine/core/vec2.h"

namespace eng {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    bool operator!=(const Size& s) const { return !(*this == s); }
    // Explicit, so a size is not taken for a position unless the caller asks for it.
    explicit operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

}  // namespace eng
