#pragma once

#include "engine/core/rect.h"

namespace eng {
class SkeletonAnimation;
}

// The rectangle the skeleton's current pose covers in the node's own
// space: the corners of every attachment it shows. False when it shows
// nothing of any size.
bool skeletonExtent(eng::SkeletonAnimation* node, eng::Rect* out);
