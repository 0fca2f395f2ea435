#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

// An old building that the player paints part by part with the painting
// menu's brush: the barn, the silo and the home. Each part is a slot of the
// building's skeleton; when the last one is painted the building launches.
//
// The paint tutorial's name keys both the stored launched setting and the
// tutorial progress entry that records which parts are painted.
class PaintableBuilding {
public:
    // How a kind is painted and which tracks it plays on.
    struct PaintLook {
        const char* tutorialName;
        // Part n (1-based) is the slot partPrefix + n.
        const char* partPrefix;
        int partCount;
        const char* idleAnimation;
        int idleTrack;
        int oldIdleTrack;
        int paintTrack;
    };

    static constexpr const char kLaunchEffect[] = "effect/building_effcet.plist";

    virtual ~PaintableBuilding() = default;

    virtual bool getIsLaunched() const { return _isLaunched; }
    // One brush stroke at the world point: paints the first unpainted part
    // under it, for 1 experience and one "paint" action. False, changing
    // nothing, while the previous part's animation plays, once launched, or
    // when no unpainted part lies under the point.
    virtual bool paint(const eng::Vec2& worldPoint);
    // Launches the building once every part is painted; false before.
    bool isPaintCompleted();
    // n counts from 1.
    bool isPartPainted(int n) const;
    // Keeps part n (from 1) as painted; the painting door's step.
    void markPartPainted(int n);
    const PaintLook& getPaintLook() const { return _look; }

protected:
    explicit PaintableBuilding(const PaintLook& look);

    // The stored launched setting; false when absent.
    void readLaunchedSetting();
    // The skin as the painting stands: the idle loop once launched, else the
    // old idle loop with the parts painted so far taken off.
    void showPaintingState(eng::SkeletonAnimation* skin);
    // The launch effect centred on the node's content.
    static void playLaunchEffect(eng::Node* building);

    // The building's node and skin; the skin may be missing.
    virtual eng::Node* paintedNode() = 0;
    virtual eng::SkeletonAnimation* paintedSkin() const = 0;
    // Played once, as the last part is painted.
    virtual void launchAnimation() = 0;

private:
    void restorePaintedParts(eng::SkeletonAnimation* skin);
    // The first unpainted part whose slot lies under the point; 0 for none.
    int unpaintedPartAt(eng::SkeletonAnimation* skin, const eng::Vec2& worldPoint) const;
    std::string partName(int n) const;

    PaintLook _look;
    std::vector<bool> _painted;
    bool _isLaunched = false;
};
