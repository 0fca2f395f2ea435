#pragma once

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/scene/renderer.h"

namespace eng {

// Texture coordinates (0..1, v down from the top row) of a picture's corners
// in the order bottom-left, bottom-right, top-right, top-left. `rect` is in
// texture pixels from the top-left corner and has the picture's own size; a
// rotated picture lies turned 90 degrees clockwise, covering (height x width)
// of the texture. A texture of no size gives zeros.
void quadTexCoords(const Rect& rect, bool rotated, float textureWidth, float textureHeight,
                   Vec2 out[4]);

// The two triangles (corners 0 1 2, 0 2 3) covering a QUAD command's
// `quad` with its `textureRect`, turned back and flipped as the command
// says: what a drawing backend places for it. Vertices are white, in the
// node's own space.
void quadTriangleVertices(const RenderCommand& command, float textureWidth, float textureHeight,
                          TriangleVertex out[6]);

}  // namespace eng
