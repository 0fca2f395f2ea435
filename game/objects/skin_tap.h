#pragma once

#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_bounds.h"

namespace eng {
class Node;
class SkeletonAnimation;
class Touch;
}  // namespace eng

// A tap on a skeleton-skinned object, hit-tested against the bounding boxes
// the skeleton shows: a touch that begins on them darkens the skin and stays
// a tap until the finger strays more than kSlop points from where it began.
// The skin may be null (a missing skeleton): nothing is then touched, unless
// the object names a node whose content rectangle stands in for it.
class SkinTap {
public:
    static constexpr float kSlop = 100.0f;
    static constexpr unsigned char kTouchedShade = 128;

    // Forgets an earlier tap; starts a new one when the world point lies on
    // the skin, or, without a skin, inside the fallback's content. Whether
    // it did.
    bool begin(eng::SkeletonAnimation* skin, const eng::Vec2& worldPoint,
               const eng::Node* fallback = nullptr);
    // Forgets the tap without starting one.
    void clear() { _touched = false; }
    // A drag beyond the slop ends the tap and brightens the skin.
    void move(eng::SkeletonAnimation* skin, const eng::Touch& touch);
    // Brightens the skin; whether the touch that ends was still a tap.
    bool end(eng::SkeletonAnimation* skin);
    void cancel(eng::SkeletonAnimation* skin);
    bool isTouched() const { return _touched; }

private:
    eng::SkeletonBounds _bounds;
    bool _touched = false;
};
