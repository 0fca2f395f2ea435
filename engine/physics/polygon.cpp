#include "engine/physics/polygon.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Within a hair of the segment, so that points computed onto an edge (a
// box corner, a shared edge) count as inside despite rounding.
bool onSegment(const Vec2& a, const Vec2& b, const Vec2& p) {
    constexpr float kTolerance = 1e-4f;
    Vec2 ab = b - a;
    Vec2 ap = p - a;
    float length = ab.length();
    if (length == 0.0f) return ap.length() <= kTolerance;
    if (std::fabs(ab.cross(ap)) / length > kTolerance) return false;
    float along = ab.dot(ap) / length;
    return along >= -kTolerance && along <= length + kTolerance;
}

}  // namespace

bool polygonContainsPoint(const std::vector<Vec2>& polygon, const Vec2& point) {
    size_t count = polygon.size();
    if (count < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        if (onSegment(a, b, point)) return true;
        if ((a.y > point.y) != (b.y > point.y)) {
            float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < crossingX) inside = !inside;
        }
    }
    return inside;
}

}  // namespace eng
