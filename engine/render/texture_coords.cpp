#include "engine/render/texture_coords.h"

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
    float bottom = (rect.origin.y + rect.size.width) / textureHeight;
    out[0] = Vec2(left, top);
    out[1] = Vec2(left, bottom);
    out[2] = Vec2(right, bottom);
    out[3] = Vec2(right, top);
}

}  // namespace eng
