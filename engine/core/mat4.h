#pragma once

#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

namespace eng {

// 4x4 matrix stored column-major: m[column * 4 + row]. So m[12], m[13] hold
// the translation and m[1] is the shear "y gains k * x".
struct Mat4 {
    float m[16];

    Mat4();  // identity

    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scaling(float sx, float sy, float sz = 1.0f);
    // Rotation about z by the given angle in radians, counter-clockwise.
    static Mat4 rotationZ(float radians);

    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o) { return *this = *this * o; }
    bool operator==(const Mat4& o) const;

    // False (and this unchanged) when the matrix is singular.
    bool inverse(Mat4* out) const;
    Mat4 getInversed() const;

    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(const Vec2& p) const;

    void translate(float x, float y, float z = 0.0f) { *this *= translation(x, y, z); }
    void scale(float sx, float sy, float sz = 1.0f) { *this *= scaling(sx, sy, sz); }

    bool isIdentity() const;

    static const Mat4 IDENTITY;
};

}  // namespace eng
