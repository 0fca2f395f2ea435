/*
 * Gathers the posed polygons of the bounding boxes attached to a skeleton's slots and tests points
 * against them. update() poses the skeleton and refills the box list; containsPoint() and
 * getPolygon() only read that list, so they reflect the last update and find nothing before the
 * first one.
 */
#include "engine/skeleton/skeleton_bounds.h"

#include <algorithm>

#include "engine/physics/polygon.h"
#include "engine/skeleton/skeleton.h"

namespace eng {

namespace {

// Smallest upright rectangle around the points: (1,2), (4,2), (4,6) give Rect(1, 2, 3, 4).
Rect extentOf(const std::vector<Vec2>& polygon) {
    if (polygon.empty()) return Rect::ZERO;
    float minX = polygon[0].x, maxX = polygon[0].x, minY = polygon[0].y, maxY = polygon[0].y;
    for (const Vec2& p : polygon) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

void SkeletonBounds::update(Skeleton& skeleton) {
    skeleton.updateWorldTransform();
    _count = 0;
    for (const Slot& slot : skeleton.getSlots()) {
        const Attachment* attachment = slot.getAttachment();
        if (!attachment || attachment->getType() != AttachmentType::BOUNDING_BOX) continue;
        // Adds an entry only when those left from earlier updates run out. Growing can move the
        // boxes, so a pointer from getPolygon() must not be kept across an update.
        if (_count == _boxes.size()) _boxes.push_back({});
        Box& box = _boxes[_count++];
        box.attachment = static_cast<const BoundingBoxAttachment*>(attachment);
        attachment->computeWorldVertices(slot, &box.polygon);
        box.extent = extentOf(box.polygon);
    }
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(float x, float y) const {
    Vec2 point(x, y);
    for (size_t i = 0; i < _count; ++i) {
        const Box& box = _boxes[i];
        if (box.extent.containsPoint(point) && polygonContainsPoint(box.polygon, point)) {
            return box.attachment;
        }
    }
    return nullptr;
}

const std::vector<Vec2>* SkeletonBounds::getPolygon(const BoundingBoxAttachment* box) const {
    for (size_t i = 0; i < _count; ++i) {
        if (_boxes[i].attachment == box) return &_boxes[i].polygon;
    }
    return nullptr;
}

}  // namespace eng
