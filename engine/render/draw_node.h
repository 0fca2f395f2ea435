#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"

namespace eng {

// Shapes kept as triangles in the node's space and queued as one TRIANGLES
// command per frame (none while empty). Lines are thin quads: a segment of
// radius r is the rectangle 2r wide around it; rectangle and polygon borders
// are one such quad per edge.
class DrawNode : public Node {
public:
    struct Vertex {
        Vec2 position;
        Color4F color;
    };

    static DrawNode* create();

    // A square of side 2 x radius centred on the point.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Outline one unit wide of the axis-aligned rectangle between two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon: filled unless the fill is fully transparent, with a
    // border when the width is positive. Fewer than 3 points draw nothing.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear() {
        _vertices.clear();
        _drawVerticesStale = true;
    }

    const std::vector<Vertex>& getVertices() const { return _vertices; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    DrawNode() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);

    std::vector<Vertex> _vertices;
    // The shapes as the render command hands them to a backend; rebuilt only
    // after the shapes changed.
    std::vector<TriangleVertex> _drawVertices;
    bool _drawVerticesStale = true;
    BlendFunc _blendFunc;
};

}  // namespace eng
