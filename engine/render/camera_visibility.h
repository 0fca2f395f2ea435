#pragma once

#include "engine/core/mat4.h"
#include "engine/core/rect.h"
#include "engine/core/size.h"

namespace eng {

// The world-space bounding box of the rectangle (0, 0, width, height) under
// `transform`.
Rect worldBoundingBox(const Mat4& transform, const Size& contentSize);

// Whether a node's content rectangle, under its world transform, overlaps
// the director's visible rectangle. Nodes that are not visible skip queuing
// their draw.
bool isVisibleToCamera(const Mat4& transform, const Size& contentSize);

}  // namespace eng
