/*
 * A pair of floats with the usual vector arithmetic, used for both points and directions. Lengths,
 * distances and angles are derived from the dot and cross products, and angles are in radians.
 * Equality is exact, and division does not check for zero.
 */
#pragma once

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    Vec2 operator+(const Vec2& v) const { return {x + v.x, y + v.y}; }
    Vec2 operator-(const Vec2& v) const { return {x - v.x, y - v.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }

    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // The z component of the 3-D cross product: positive when v lies counter-clockwise from this
    // vector, as (1, 0) and (0, 1) give 1, and zero when they are parallel.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    // Skips the square root, which is enough for comparing distances as long as the limit is
    // squared too.
    float distanceSquared(const Vec2& v) const { return (*this - v).lengthSquared(); }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    // The zero vector stays zero instead of becoming NaN.
    void normalize() {
        float n = length();
        if (n > 0.0f) {
            x /= n;
            y /= n;
        }
    }
    Vec2 getNormalized() const {
        Vec2 v = *this;
        v.normalize();
        return v;
    }
    Vec2 getMidpoint(const Vec2& v) const { return {(x + v.x) * 0.5f, (y + v.y) * 0.5f}; }
    // Signed angle in radians turning this vector onto v (counter-clockwise positive).
    float getAngle(const Vec2& v) const { return std::atan2(cross(v), dot(v)); }
    // Direction measured from the positive x axis, between -pi and pi: (0, 1) gives pi / 2. The
    // zero vector gives 0.
    float getAngle() const { return std::atan2(y, x); }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
};

// Lets the factor stand on the left as well, as in 2.0f * v.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

}  // namespace eng
