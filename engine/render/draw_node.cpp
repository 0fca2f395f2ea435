/*
 * Builds up coloured triangles in node space and turns them into one render command when the node
 * is drawn. The shape methods reduce to quads and the quads to pairs of triangles, so new geometry
 * passes through addTriangle, which also marks the converted vertices stale. Drawing converts the
 * list only when that mark is set, then queues a command that refers to the converted vertices.
 */
#include "engine/render/draw_node.h"

#include "engine/core/create.h"
#include "engine/render/gl_program.h"
#include "engine/scene/renderer.h"

namespace eng {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    _vertices.push_back({a, color});
    _vertices.push_back({b, color});
    _vertices.push_back({c, color});
    _drawVerticesStale = true;
}

// Corners in order around the quad.
void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d,
                       const Color4F& color) {
    // The two triangles share the diagonal a-c, so corners given out of order would leave a gap
    // and an overlap.
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    addQuad(position + Vec2(-radius, -radius), position + Vec2(radius, -radius),
            position + Vec2(radius, radius), position + Vec2(-radius, radius), color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 along = to - from;
    // The direction turned by 90 degrees and scaled to the radius. From (0, 0) to (10, 0) with
    // radius 2 it is (0, 2), giving the corners (0, -2), (10, -2), (10, 2) and (0, 2).
    float length = along.length();
    // A zero-length segment still shows as a dot-sized quad.
    Vec2 normal = length > 0 ? Vec2(-along.y, along.x) / length * radius : Vec2(0, radius);
    addQuad(from - normal, to - normal, to + normal, from + normal, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                       Vec2(origin.x, destination.y)};
    // The modulo joins the last corner back to the first.
    for (int i = 0; i < 4; ++i) drawSegment(corners[i], corners[(i + 1) % 4], 0.5f, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y),
            color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    if (!points || count < 3) return;
    if (fillColor.a > 0) {
        // A fan around the first point: 5 points give the triangles 0-1-2, 0-2-3 and 0-3-4. This
        // covers the shape exactly only when it is convex.
        for (int i = 1; i + 1 < count; ++i)
            addTriangle(points[0], points[i], points[i + 1], fillColor);
    }
    if (borderWidth > 0) {
        for (int i = 0; i < count; ++i) {
            // drawSegment takes a radius, so a border of width 3 passes 1.5 and lies half inside
            // and half outside the edge. Borders are appended after the fill and so follow it in
            // the vertex list.
            drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, borderColor);
        }
    }
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (_vertices.empty()) return;
    if (_drawVerticesStale) {
        _drawVertices.clear();
        for (const Vertex& vertex : _vertices) {
            _drawVertices.push_back({vertex.position, toColor4B(vertex.color), Vec2::ZERO});
        }
        _drawVerticesStale = false;
    }
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::TRIANGLES, transform, "DrawNode");
    command.program = GLProgram::POSITION_COLOR;
    command.blendFunc = _blendFunc;
    command.vertexCount = _drawVertices.size();
    // The command gets a pointer into the member vector; a local one would be gone once this
    // method returns.
    command.vertices = _drawVertices.data();
    renderer->addCommand(std::move(command));
}

}  // namespace eng
