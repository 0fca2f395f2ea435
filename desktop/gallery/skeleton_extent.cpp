#include "desktop/gallery/skeleton_extent.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/skeleton/attachment.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"

bool skeletonExtent(eng::SkeletonAnimation* node, eng::Rect* out) {
    eng::Skeleton* skeleton = node->getSkeleton();
    skeleton->updateWorldTransform();
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    std::vector<eng::Vec2> corners;
    for (const eng::Slot& slot : skeleton->getSlots()) {
        const eng::Attachment* attachment = slot.getAttachment();
        if (!attachment || attachment->getType() == eng::AttachmentType::BOUNDING_BOX) continue;
        attachment->computeWorldVertices(slot, &corners);
        for (const eng::Vec2& point : corners) {
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
    }
    if (maxX <= minX || maxY <= minY) return false;
    *out = eng::Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}
