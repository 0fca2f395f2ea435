#pragma once

#include "engine/core/create.h"
#include "game/objects/paintable_building.h"
#include "game/objects/skinned_building.h"

// The farm house ("home_building"), fixed at its tile. It starts old and is
// painted part by part like the barn; once launched, a tap opens the
// achievements from the level they unlock at. On the player's own farm an
// award mark floats over the house while an achievement award waits to be
// claimed.
//
// Children by name: "Skin", "awardMark".
class Home final : public SkinnedBuilding, public PaintableBuilding {
public:
    static constexpr const char kNodeName[] = "home";
    static constexpr const char kAwardMarkName[] = "awardMark";
    static constexpr const char kAwardMarkPicture[] =
        "UI/ui_images/achievements_popup/award_icon_achi.png";
    // Skin tracks.
    static constexpr int kOldIdleTrack = 0;
    static constexpr int kPaintTrack = 1;
    static constexpr int kIdleTrack = 2;
    // Seconds between two looks at the claimable awards.
    static constexpr float kAwardMarkPeriod = 1.5f;

    static Home* create() { return eng::createAutoreleased<Home>(); }

    bool init() override;
    // The award mark follows the claimable awards every 1.5 s.
    void update(float dt) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    bool paint(const eng::Vec2& worldPoint) override;

    // The achievements once launched, the painting menu before.
    void callOnClickMenu();
    void createAwardMark();
    void removeAwardMark();

protected:
    Home();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    eng::Node* paintedNode() override { return this; }
    eng::SkeletonAnimation* paintedSkin() const override { return getSkin(); }
    // The launch effect only.
    void launchAnimation() override;

private:
    float _awardMarkTimer = 0.0f;
};
