#pragma once

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/create.h"

// The not-enough-resources menu offering three missing items (a crop, a
// feed and a product) over the demo farm, as a refused step shows it.
class NotEnoughSheet : public FarmOverviewScene {
public:
    static NotEnoughSheet* create() { return eng::createAutoreleased<NotEnoughSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    NotEnoughSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
