#pragma once

#include <string>

#include "engine/core/vec2.h"

namespace eng {
class Node;
class SkeletonAnimation;
class SkeletonBounds;
class SkeletonData;
}  // namespace eng

// The loaded skeleton data of the name from the asset cache; null when the
// name was never loaded, and null with the log line "cacheData is null" when
// its files failed, so an object without its skeleton goes on without a
// skin.
eng::SkeletonData* findCachedSkeletonData(const std::string& name);

// A skeleton node over the cached data of the name (shared, not owned),
// named "Skin", in its setup pose; null when the data is missing.
eng::SkeletonAnimation* createCachedSkin(const std::string& name);

// The cached skin of the name added to the owner, anchored at its bottom
// middle at the position and scaled; null, adding nothing, when the data is
// missing.
eng::SkeletonAnimation* addCachedSkin(eng::Node* owner, const std::string& name,
                                      const eng::Vec2& position, float scale);

// Whether the world point lies in a bounding-box attachment the skin shows
// now; the bounds are refreshed first. False without a skin.
bool skinContainsPoint(eng::SkeletonAnimation* skin, eng::SkeletonBounds& bounds,
                       const eng::Vec2& worldPoint);
