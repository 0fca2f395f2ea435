#pragma once

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/create.h"

// The truck order menu over the demo farm: eight orders on the board, one
// of them ready to send and one trashed, counting down to its replacement
// and chosen, so its instant refill shows.
class TruckOrderSheet : public FarmOverviewScene {
public:
    static TruckOrderSheet* create() { return eng::createAutoreleased<TruckOrderSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    TruckOrderSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
