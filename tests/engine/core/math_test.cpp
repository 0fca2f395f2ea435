/*
 * Pins down vector, rectangle and matrix arithmetic with small numbers that can be checked by
 * hand, including the zero vector, shared edges and a matrix without an inverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/mat4.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"

namespace {

using eng::Mat4;
using eng::Rect;
using eng::Vec2;

TEST(Vec2Test, ZeroVectorNormalizesToZero) {
    EXPECT_EQ(Vec2::ZERO.getNormalized(), Vec2::ZERO);
    Vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5.0f);
    EXPECT_FLOAT_EQ(v.getNormalized().x, 0.6f);
    // The angle is signed: a quarter turn from x to y is positive, the reverse is negative.
    EXPECT_FLOAT_EQ(Vec2(1, 0).getAngle(Vec2(0, 1)), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(Vec2(0, 1).getAngle(Vec2(1, 0)), static_cast<float>(-M_PI / 2));
    EXPECT_EQ(Vec2(2, 4).getMidpoint(Vec2(4, 8)), Vec2(3, 6));
}

TEST(RectTest, ContainsEdgesAndUnions) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 5)));
    EXPECT_TRUE(r.containsPoint(Vec2(0, 0)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 2)));
    // Sharing just the corner (10, 5) counts as intersecting.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 5, 1, 1)));
    EXPECT_FALSE(r.intersectsRect(Rect(11, 0, 1, 1)));
    // x spans -5 to 10 and y spans 0 to 12, hence width 15 and height 12.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 2, 1, 10)), Rect(-5, 0, 15, 12));
}

TEST(Mat4Test, ComposesInverseAndShearElement) {
    // Scaling applies first: (1, 1) becomes (2, 3), then moves to (12, 23).
    Mat4 t = Mat4::translation(10, 20) * Mat4::scaling(2, 3);
    Vec2 p = t.transformPoint(Vec2(1, 1));
    EXPECT_EQ(p, Vec2(12, 23));
    Vec2 back = t.getInversed().transformPoint(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);

    Mat4 shear;
    shear.m[1] = 0.5f;  // y gains 0.5 x
    EXPECT_EQ(shear.transformPoint(Vec2(2, 1)), Vec2(2, 2));

    // x collapses to 0, so nothing can restore it and inverse reports false.
    Mat4 singular = Mat4::scaling(0, 1);
    Mat4 out;
    EXPECT_FALSE(singular.inverse(&out));
}

}  // namespace
