#pragma once

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/create.h"

// The achievement menu over the demo farm: six achievements at different
// tiers, one of them with a reward to claim, scrolled to it.
class AchievementsSheet : public FarmOverviewScene {
public:
    static AchievementsSheet* create() { return eng::createAutoreleased<AchievementsSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    AchievementsSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
