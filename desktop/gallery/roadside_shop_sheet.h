#pragma once

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/create.h"

// The player's own roadside shop over the demo farm: one box with goods on
// offer (advertised), one sold box waiting to be collected, empty boxes and
// the button that buys one more box.
class RoadsideShopSheet : public FarmOverviewScene {
public:
    static RoadsideShopSheet* create() { return eng::createAutoreleased<RoadsideShopSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    RoadsideShopSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
