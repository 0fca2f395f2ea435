#pragma once

#include <vector>

#include "engine/core/vec2.h"

namespace eng {

// True when the point lies inside the polygon or on its outline. Works for
// concave polygons (even-odd rule); fewer than three points contain nothing.
bool polygonContainsPoint(const std::vector<Vec2>& polygon, const Vec2& point);

}  // namespace eng
