/*
 * Checks point containment in polygons, shape lookup in a physics body, and the tie between a body
 * and its scene node. The polygon test works on plain point lists, while the body tests use the
 * scene fixture, whose frame() lets go of the references held for newly created objects. What
 * survives a frame is therefore what a node or the test itself retains.
 */
#include "engine/physics/physics_body.h"

#include <gtest/gtest.h>

#include "engine/physics/polygon.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::PhysicsBody;
using eng::Vec2;

using PhysicsBodyTest = farmtest::SceneTest;

TEST(PolygonTest, ContainmentIncludesTheOutlineAndHandlesConcaveShapes) {
    // An L: the square (0, 0)-(4, 4) without its upper-right quarter.
    const std::vector<Vec2> ell = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    // The upper-right edge is x/96 + y/48 = 1: (48, 24) gives exactly 1 and is on it, while (60,
    // 24) gives 1.125 and is outside.
    const std::vector<Vec2> diamond = {{0, -48}, {96, 0}, {0, 48}, {-96, 0}};
    struct Case {
        const std::vector<Vec2>* polygon;
        Vec2 point;
        bool inside;
    } cases[] = {
        {&ell, {1, 1}, true},     {&ell, {3, 1}, true},      {&ell, {1, 3}, true},
        {&ell, {3, 3}, false},    // the notch
        {&ell, {0, 0}, true},     // a corner
        {&ell, {2, 3}, true},     // on the inner edge
        {&ell, {4, 1}, true},     // on the outer edge
        {&ell, {5, 1}, false},    {&ell, {-0.01f, 2}, false},
        {&diamond, {0, 0}, true}, {&diamond, {48, 24}, true},  // on an edge
        {&diamond, {60, 24}, false}, {&diamond, {-95, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::polygonContainsPoint(*c.polygon, c.point), c.inside)
            << c.point.x << "," << c.point.y;
    }
    // Fewer than three points enclose nothing, so even a point equal to a vertex is outside.
    EXPECT_FALSE(eng::polygonContainsPoint({{0, 0}, {1, 1}}, {0, 0}));
}

TEST_F(PhysicsBodyTest, BodiesAnswerWhichShapeHoldsAPoint) {
    PhysicsBody* body = PhysicsBody::createPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_NE(body, nullptr);
    const Vec2 second[] = {{20, 0}, {30, 0}, {25, 10}};
    ASSERT_TRUE(body->addPolygon(second, 3));
    ASSERT_EQ(body->getShapes().size(), 2u);
    // Compared by address: the result points into the body's own list of shapes.
    EXPECT_EQ(body->getShapeAt({5, 5}), &body->getShapes()[0]);
    EXPECT_EQ(body->getShapeAt({25, 5}), &body->getShapes()[1]);
    // x = 15 lies in the gap between the square, which ends at 10, and the triangle, which begins
    // at 20.
    EXPECT_FALSE(body->containsPoint({15, 5}));

    farmtest::LogCapture log;
    EXPECT_EQ(PhysicsBody::createPolygon({{0, 0}, {1, 1}}), nullptr);
    // A null array is refused with the same message whatever the count says, and the shapes
    // already there stay.
    EXPECT_FALSE(body->addPolygon(nullptr, 4));
    EXPECT_EQ(log.count("at least three points"), 2u);
    EXPECT_EQ(body->getShapes().size(), 2u);
}

TEST_F(PhysicsBodyTest, ANodeHoldsOneBody) {
    auto* node = eng::Node::create();
    auto* other = eng::Node::create();
    scene->addChild(node);
    scene->addChild(other);
    PhysicsBody* first = PhysicsBody::createPolygon({{0, 0}, {1, 0}, {0, 1}});
    PhysicsBody* second = PhysicsBody::createPolygon({{0, 0}, {2, 0}, {0, 2}});
    second->retain();  // outlives the next frame unattached
    first->setDynamic(false);
    first->setCollisionBitmask(0);

    eng::setPhysicsBody(node, first);
    EXPECT_EQ(eng::getPhysicsBody(node), first);
    EXPECT_EQ(first->getNode(), node);
    frame();  // the creators' references are gone: the node keeps the body
    // The node now holds the only reference. Releasing the old body before retaining the new one
    // would destroy it here, since both are the same.
    eng::setPhysicsBody(node, first);  // again: kept, not released
    EXPECT_EQ(eng::getPhysicsBody(node), first);
    EXPECT_FALSE(eng::getPhysicsBody(node)->isDynamic());

    farmtest::LogCapture log;
    // The refusal must leave both sides as they were: this node gets no body and the first one
    // keeps its own.
    eng::setPhysicsBody(other, first);  // belongs to `node`
    EXPECT_EQ(eng::getPhysicsBody(other), nullptr);
    EXPECT_TRUE(log.contains("one node only"));

    // The node drops its reference to the first body, so that pointer must not be used from here
    // on.
    eng::setPhysicsBody(node, second);
    EXPECT_EQ(eng::getPhysicsBody(node), second);
    eng::setPhysicsBody(node, nullptr);
    EXPECT_EQ(eng::getPhysicsBody(node), nullptr);
    // Readable only because of the test's own retain; detaching must also clear the body's pointer
    // back to the node.
    EXPECT_EQ(second->getNode(), nullptr);
    second->release();
}

}  // namespace
