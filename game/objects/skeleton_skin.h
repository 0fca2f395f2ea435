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

// createCachedSkin anchored at its origin, at the scale, playing the
// animation on track 0 in a loop, added to the owner; null (and nothing
// added) when the data is missing.
eng::SkeletonAnimation* addCachedSkin(eng::Node* owner, const std::string& name, float scale,
                                      const std::string& animation);

// Whether the world point lies in a bounding-box attachment the skin shows
// now; the bounds are refreshed first. False without a skin.
bool skinContainsPoint(eng::SkeletonAnimation* skin, eng::SkeletonBounds& bounds,
                       const eng::Vec2& worldPoint);
