/*
 * Tracks one touch as a tap and shades the skin while it lasts, with _touched carrying the result
 * from begin through move to end.
 */
#include "game/objects/skin_tap.h"

#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/objects/skeleton_skin.h"
#include "game/services/utils.h"

namespace {

void shade(eng::SkeletonAnimation* skin, unsigned char value) {
    if (skin) skin->setColor(eng::Color3B(value, value, value));
}

}  // namespace

bool SkinTap::begin(eng::SkeletonAnimation* skin, const eng::Vec2& worldPoint,
                    const eng::Node* fallback) {
    // With neither skin nor fallback the first branch runs and returns false.
    _touched = skin || !fallback ? skinContainsPoint(skin, _bounds, worldPoint)
                                 : Utils::nodeContainsPoint(fallback, worldPoint);
    if (_touched) shade(skin, kTouchedShade);
    return _touched;
}

void SkinTap::move(eng::SkeletonAnimation* skin, const eng::Touch& touch) {
    // Exactly 100 points still counts as a tap. Past that _touched is cleared, and moving back
    // does not restore it.
    if (touch.getLocation().distance(touch.getStartLocation()) <= kSlop) return;
    shade(skin, 255);
    _touched = false;
}

bool SkinTap::end(eng::SkeletonAnimation* skin) {
    shade(skin, 255);
    return _touched;
}

void SkinTap::cancel(eng::SkeletonAnimation* skin) { shade(skin, 255); }
