/*
 * Turns a picture's rectangle in a texture into corner coordinates, then into the six vertices of
 * two triangles. The vertex builder gets the four corners first, swaps them for flips and pairs
 * them by index with the quad's corners, so both arrays must keep the same corner order.
 */
#include "engine/render/texture_coords.h"

#include <utility>

namespace eng {

void quadTexCoords(const Rect& rect, bool rotated, float textureWidth, float textureHeight,
                   Vec2 out[4]) {
    if (textureWidth <= 0 || textureHeight <= 0) {
        for (int i = 0; i < 4; ++i) out[i] = Vec2::ZERO;
        return;
    }
    float left = rect.origin.x / textureWidth;
    float top = rect.origin.y / textureHeight;
    if (!rotated) {
        float right = (rect.origin.x + rect.size.width) / textureWidth;
        float bottom = (rect.origin.y + rect.size.height) / textureHeight;
        out[0] = Vec2(left, bottom);
        out[1] = Vec2(right, bottom);
        out[2] = Vec2(right, top);
        out[3] = Vec2(left, top);
        return;
    }
    // Turned clockwise: the picture's top edge runs down the right side.
    float right = (rect.origin.x + rect.size.height) / textureWidth;
    // Width and height trade places: a 30 x 10 picture at (0, 0) in a 100 x 100 texture ends at
    // right 0.1 and bottom 0.3.
    float bottom = (rect.origin.y + rect.size.width) / textureHeight;
    out[0] = Vec2(left, top);
    out[1] = Vec2(left, bottom);
    out[2] = Vec2(right, bottom);
    out[3] = Vec2(right, top);
}

void quadTriangleVertices(const RenderCommand& command, float textureWidth, float textureHeight,
                          TriangleVertex out[6]) {
    Vec2 uv[4];
    quadTexCoords(command.textureRect, command.textureRotated, textureWidth, textureHeight, uv);
    // The corners are already upright here, so a flip mirrors the picture as seen; both flips
    // together turn it by 180 degrees.
    if (command.flippedX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (command.flippedY) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    const Rect& q = command.quad;
    Vec2 corners[4] = {Vec2(q.getMinX(), q.getMinY()), Vec2(q.getMaxX(), q.getMinY()),
                       Vec2(q.getMaxX(), q.getMaxY()), Vec2(q.getMinX(), q.getMaxY())};
    const Color4B white(255, 255, 255, 255);
    int i = 0;
    for (int corner : {0, 1, 2, 0, 2, 3}) out[i++] = {corners[corner], white, uv[corner]};
}

}  // namespace eng
