/*
 * Checks what a DrawNode hands to the renderer. Its draw calls collect coloured triangle vertices
 * in the node, and a frame turns them into one TRIANGLES command, or into none if there are no
 * vertices. The tests find that command by node name, which works because the fixture switches on
 * name recording. The geometry test needs no frame, as it reads the vertices straight from the
 * node.
 */
#include "engine/render/draw_node.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/gl_program.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using eng::Color4F;
using eng::DrawNode;
using eng::Vec2;

using DrawNodeTest = farmtest::RenderTest;

TEST_F(DrawNodeTest, ShapesBecomeTrianglesCountedInOneCommand) {
    const Color4F black(0, 0, 0, 1);
    const Color4F clear(0, 0, 0, 0);
    const Vec2 diamond[4] = {{0, -48}, {96, 0}, {0, 48}, {-96, 0}};
    // The counts follow from two triangles, six vertices, for a dot, a segment or a solid
    // rectangle. An outline is one segment per side, so four sides give 24. Filling a polygon of n
    // points takes n - 2 triangles: the diamond needs 2, or 6 vertices, and with its border 6 + 24
    // = 30. A clear fill or a zero border adds nothing.
    const struct {
        const char* what;
        std::function<void(DrawNode*)> draw;
        size_t vertices;
    } cases[] = {
        {"dot",
         [&](DrawNode* n) {
             n->drawDot({1, 1}, 2, black);
         },
         6},
        {"segment",
         [&](DrawNode* n) {
             n->drawSegment({0, 0}, {10, 0}, 1, black);
         },
         6},
        {"solid rect",
         [&](DrawNode* n) {
             n->drawSolidRect({0, 0}, {10, 5}, black);
         },
         6},
        {"rect outline",
         [&](DrawNode* n) {
             n->drawRect({0, 0}, {10, 5}, black);
         },
         24},
        {"clear diamond, 1-pixel border",
         [&](DrawNode* n) { n->drawPolygon(diamond, 4, clear, 1, black); }, 24},
        {"filled diamond, no border",
         [&](DrawNode* n) { n->drawPolygon(diamond, 4, black, 0, black); }, 6},
        {"filled and bordered", [&](DrawNode* n) { n->drawPolygon(diamond, 4, black, 2, black); },
         30},
        {"two points are no polygon",
         [&](DrawNode* n) { n->drawPolygon(diamond, 2, black, 1, black); }, 0},
        {"no points", [&](DrawNode* n) { n->drawPolygon(nullptr, 4, black, 1, black); }, 0},
        {"cleared",
         [&](DrawNode* n) {
             n->drawDot({0, 0}, 1, black);
             n->clear();
         },
         0},
    };
    for (const auto& c : cases) {
        DrawNode* node = DrawNode::create();
        node->setName("outline");
        scene->addChild(node);
        c.draw(node);
        frame();
        const eng::RenderCommand* command = renderer()->findByName("outline");
        // An empty node must queue no command at all, not a command with zero vertices.
        if (c.vertices == 0) {
            EXPECT_EQ(command, nullptr) << c.what;
        } else {
            ASSERT_NE(command, nullptr) << c.what;
            EXPECT_EQ(command->kind, eng::RenderCommand::Kind::TRIANGLES) << c.what;
            EXPECT_EQ(command->vertexCount, c.vertices) << c.what;
            EXPECT_EQ(command->program, eng::GLProgram::POSITION_COLOR) << c.what;
        }
        // The next case reuses the name "outline", so this node has to leave the scene or the
        // lookup could find its command instead.
        node->removeFromParent();
    }
}

TEST_F(DrawNodeTest, SegmentQuadSpansTwiceTheRadiusAroundTheLine) {
    DrawNode* node = DrawNode::create();
    node->drawSegment({0, 0}, {10, 0}, 1, Color4F(1, 0, 0, 1));
    // The starting values lie far outside the shape, so a node without vertices would fail the
    // checks below instead of passing unnoticed.
    float minY = 1e9f;
    float maxY = -1e9f;
    for (const auto& vertex : node->getVertices()) {
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
        EXPECT_EQ(vertex.color, Color4F(1, 0, 0, 1));
    }
    // The line lies on y = 0 with radius 1, so the quad reaches from -1 to 1: the radius is half
    // the thickness.
    EXPECT_FLOAT_EQ(minY, -1);
    EXPECT_FLOAT_EQ(maxY, 1);
}

}  // namespace
