#pragma once

#include <vector>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"

namespace eng {

class BoundingBoxAttachment;
class Skeleton;

// The polygons of the bounding-box attachments a skeleton shows, for hit
// tests in the skeleton node's space. Refresh with update() before each test.
class SkeletonBounds {
public:
    // Recomputes the skeleton's world transform first, so a flip or a pose
    // set since its last step is seen.
    void update(Skeleton& skeleton);

    // The first box in slot order containing the point (outline included),
    // or null.
    const BoundingBoxAttachment* containsPoint(float x, float y) const;
    const BoundingBoxAttachment* containsPoint(const Vec2& point) const {
        return containsPoint(point.x, point.y);
    }
    size_t getBoxCount() const { return _count; }
    // The polygon of a box from the last update; null when it was not shown.
    const std::vector<Vec2>* getPolygon(const BoundingBoxAttachment* box) const;

private:
    struct Box {
        const BoundingBoxAttachment* attachment;
        std::vector<Vec2> polygon;
        Rect extent;
    };
    std::vector<Box> _boxes;
    size_t _count = 0;  // boxes in use; the rest keep their buffers
};

}  // namespace eng
