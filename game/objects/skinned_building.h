#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/objects/building.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

// A fixed building dressed in a skeleton, touched only on the skeleton's
// bounding boxes.
class SkinnedBuilding : public Building {
public:
    // A touch outside the skin's boxes is not claimed; inside, the base
    // decides. A building whose skeleton is missing is touched on its
    // content rectangle instead.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    eng::SkeletonAnimation* getSkin() const;
    float getSkinScale() const { return _skinScale; }

protected:
    SkinnedBuilding() = default;

    // How a kind looks.
    struct SkinLook {
        std::string skeleton;
        eng::Vec2 position;
        std::string idleAnimation;
        int idleTrack;
    };
    // The skeleton, anchored at its bottom middle at the look's position,
    // scaled by the skin scale and looping its idle animation (none when the
    // look names none); null when the skeleton is missing.
    eng::SkeletonAnimation* createSkin(const SkinLook& look);
    // What every fixed building shares: the footprint, fixed in place and
    // never mirrored, its menu layout ("UI/" + the layout set + file) at
    // anchor (0.5, 0.5), and a depth box of margin 10 and height 100 over
    // the footprint.
    void setUpFixedBuilding(const eng::Size& grid, const char* layoutFile);

    float _skinScale = 1.0f;

private:
    eng::SkeletonBounds _skinBounds;
};
