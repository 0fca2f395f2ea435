/*
 * Hands the skeleton measurement to Utils, passing node and out through.
 */
#include "desktop/gallery/skeleton_extent.h"

#include "game/services/utils.h"

bool skeletonExtent(eng::SkeletonAnimation* node, eng::Rect* out) {
    return Utils::getSkeletonExtent(node, out);
}
