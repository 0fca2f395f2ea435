/*
 * Provides a three-float vector with arithmetic, dot product and length, returning new values and
 * leaving its operands unchanged.
 */
#pragma once

#include <cmath>

namespace eng {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}

    Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Exact comparison with no tolerance, so a NaN component makes a vector unequal even to
    // itself.
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vec3& v) const { return !(*this == v); }
    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    // For example, (3, 4, 0) gives sqrt(25) = 5.
    float length() const { return std::sqrt(dot(*this)); }

    static const Vec3 ZERO;
};

inline constexpr Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};

}  // namespace eng
