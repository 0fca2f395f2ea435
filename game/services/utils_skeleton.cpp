/*
 * Measures skeletons by the vertices of their attachments and tests touches against a slot.
 * getSlotBB finds one slot's box and converts it to world space, and isSlotTouched builds on it,
 * so its point must be in world space too. getSkeletonExtent instead spans the whole skeleton and
 * leaves the result in the skeleton's own space.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/skeleton/attachment.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "game/services/utils.h"

eng::Rect Utils::getSlotBB(eng::SkeletonAnimation* skeleton, const std::string& slotName) {
    // Rect::ZERO stands for "no box" throughout: no skeleton, no such slot, nothing attached or no
    // vertices.
    if (!skeleton) return eng::Rect::ZERO;
    const eng::Slot* slot = skeleton->findSlot(slotName);
    const eng::Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    if (!attachment) return eng::Rect::ZERO;

    // Each attachment type places its own vertices, so regions, meshes and
    // boxes all give their true outline in the skeleton node's space.
    std::vector<eng::Vec2> vertices;
    attachment->computeWorldVertices(*slot, &vertices);
    if (vertices.empty()) return eng::Rect::ZERO;
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    // lowest() is the most negative float; min() would be a tiny positive one and give a wrong
    // maximum for outlines lying wholly at negative coordinates.
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const eng::Vec2& v : vertices) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }

    // Every corner goes to world space, so the box follows the node's and
    // its parents' scale and rotation (the map's zoom) as well as its place.
    const eng::Vec2 corners[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    eng::Rect box;
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 world = skeleton->convertToWorldSpace(corners[i]);
        const eng::Rect point(world.x, world.y, 0.0f, 0.0f);
        // The first corner replaces the default rectangle instead of joining it. Joined to an
        // empty one at the origin, a box from (100, 50) to (200, 90) would stretch back to (0, 0).
        box = i == 0 ? point : box.unionWithRect(point);
    }
    return box;
}

bool Utils::isSlotTouched(const eng::Vec2& point, eng::SkeletonAnimation* skeleton,
                          const std::string& slotName) {
    const eng::Rect box = getSlotBB(skeleton, slotName);
    // Rules out the "no box" value first, so a missing slot cannot count as touched at the origin.
    return !box.equals(eng::Rect::ZERO) && box.containsPoint(point);
}

// The node must not be null. The rectangle is written only when the result is true.
bool Utils::getSkeletonExtent(eng::SkeletonAnimation* node, eng::Rect* out) {
    eng::Skeleton* skeleton = node->getSkeleton();
    // Brings the bones up to date first, since the vertices are computed from their transforms.
    skeleton->updateWorldTransform();
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    std::vector<eng::Vec2> corners;
    for (const eng::Slot& slot : skeleton->getSlots()) {
        const eng::Attachment* attachment = slot.getAttachment();
        // Bounding boxes are not drawn, so they must not widen the visible extent.
        if (!attachment || attachment->getType() == eng::AttachmentType::BOUNDING_BOX) continue;
        attachment->computeWorldVertices(slot, &corners);
        for (const eng::Vec2& point : corners) {
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
    }
    // Also catches a skeleton with no vertices, where the maxima are still below the minima, and
    // one with no width or height.
    if (maxX <= minX || maxY <= minY) return false;
    *out = eng::Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}
