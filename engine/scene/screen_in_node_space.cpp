#include "engine/scene/screen_in_node_space.h"

#include <algorithm>

namespace eng {

namespace {

// Widening of the screen, in world units, against rounding.
constexpr float kRoundingMargin = 1.0f;

}  // namespace

void ScreenInNodeSpace::prepare() {
    _prepared = true;
    const float* m = _nodeToWorld.m;
    // A rotated or skewed node (or one scaled to nothing) leaves its
    // children to their own tests.
    _culls = _screen && m[1] == 0.0f && m[4] == 0.0f && m[0] != 0.0f && m[5] != 0.0f;
    if (!_culls) return;
    const float ax = (_screen->getMinX() - kRoundingMargin - m[12]) / m[0];
    const float bx = (_screen->getMaxX() + kRoundingMargin - m[12]) / m[0];
    const float ay = (_screen->getMinY() - kRoundingMargin - m[13]) / m[5];
    const float by = (_screen->getMaxY() + kRoundingMargin - m[13]) / m[5];
    _minX = std::min(ax, bx);
    _maxX = std::max(ax, bx);
    _minY = std::min(ay, by);
    _maxY = std::max(ay, by);
}

}  // namespace eng
