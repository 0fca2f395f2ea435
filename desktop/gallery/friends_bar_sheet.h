#pragma once

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/create.h"

// The friends bar over the demo farm: the built-in character and three
// followed farms on the first page.
class FriendsBarSheet : public FarmOverviewScene {
public:
    static FriendsBarSheet* create() { return eng::createAutoreleased<FriendsBarSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    FriendsBarSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
