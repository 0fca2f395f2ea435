/*
 * Builds, multiplies, inverts and applies column-major 4x4 matrices. The factories start from the
 * identity that the constructor copies in and overwrite only the entries they need. Products take
 * a short path when both sides are 2-D affine and the general triple loop otherwise. Points are
 * column vectors, so in a * b the right-hand matrix acts first.
 */
#include "engine/core/mat4.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Reads the same by rows or by columns. The constructor copies it and isIdentity() compares
// against it.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

const Mat4 Mat4::IDENTITY;

Mat4::Mat4() { std::memcpy(m, kIdentity, sizeof(m)); }

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float sx, float sy, float sz) {
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

Mat4 Mat4::rotationZ(float radians) {
    Mat4 r;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // Columns 0 and 1 are the images of the x and y axes. A quarter turn has c near 0 and s = 1,
    // so (1, 0) goes to about (0, 1).
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

namespace {

// A 2-D affine transform: a 2x2 part and a translation, z and w untouched.
inline bool isAffine2D(const float* m) {
    // Tests are exact: a z translation or a z scale other than 1 sends the product to the general
    // loop.
    return m[2] == 0.0f && m[3] == 0.0f && m[6] == 0.0f && m[7] == 0.0f && m[8] == 0.0f &&
           m[9] == 0.0f && m[10] == 1.0f && m[11] == 0.0f && m[14] == 0.0f && m[15] == 1.0f;
}

}  // namespace

// The right operand is applied first: translation(10, 0) * scaling(2, 2) takes (1, 1) to (2, 2)
// and then to (12, 2). translate() and scale() multiply on the right, so they act before the
// transform already held.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    // Nearly every product in a frame is of two scene-node transforms, which
    // are 2-D affine: six entries of the product are not constant. Each sum
    // is written in the full product's order, from 0, so the result is the
    // same to the bit (the terms left out are zeros that cannot change it).
    if (isAffine2D(m) && isAffine2D(o.m)) {
        r.m[0] = (0.0f + m[0] * o.m[0]) + m[4] * o.m[1];
        r.m[1] = (0.0f + m[1] * o.m[0]) + m[5] * o.m[1];
        r.m[4] = (0.0f + m[0] * o.m[4]) + m[4] * o.m[5];
        r.m[5] = (0.0f + m[1] * o.m[4]) + m[5] * o.m[5];
        // The last term is m[12] times o.m[15], which isAffine2D() has shown to be 1. The ten
        // entries not assigned here keep their identity values from the constructor.
        r.m[12] = ((0.0f + m[0] * o.m[12]) + m[4] * o.m[13]) + m[12];
        r.m[13] = ((0.0f + m[1] * o.m[12]) + m[5] * o.m[13]) + m[13];
        return r;
    }
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Row of the left matrix times column of the right one. Writing into r rather than
                // m is what lets operator*= pass *this as the left operand.
                sum += m[k * 4 + row] * o.m[col * 4 + k];
            }
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

// Compares bits, not numbers: 0.0 and -0.0 count as different, and matrices equal but for rounding
// are unequal.
bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

bool Mat4::isIdentity() const { return std::memcmp(m, kIdentity, sizeof(m)) == 0; }

// Computes the adjugate, the transposed matrix of cofactors, and divides it by the determinant.
// The work is done in a local array, so out may point to this matrix.
bool Mat4::inverse(Mat4* out) const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Column 0 of the matrix times row 0 of the adjugate gives the determinant, reusing cofactors
    // already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so very small scales count as singular too: scaling(1e-7, 1e-7) has
    // determinant 1e-14 and is refused. out has not been written at this point.
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) {
        out->m[i] = inv[i] * invDet;
    }
    return true;
}

Mat4 Mat4::getInversed() const {
    Mat4 r;
    // The result flag is dropped: for a singular matrix r stays the identity. Call inverse() where
    // the two cases must be told apart.
    inverse(&r);
    return r;
}

// Takes w as 1 and does not compute or divide by the resulting w, so a projection matrix gets no
// perspective divide here.
Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Treats the point as lying at z = 0 and drops the resulting z.
Vec2 Mat4::transformPoint(const Vec2& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

}  // namespace eng
