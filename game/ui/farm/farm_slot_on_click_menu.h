#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/production_menu.h"

class FarmSlot;

// A field's menu: the seeds to plant, or the sickle once the crop is ripe.
// Found in the running scene as "ProductionMenu".
//
// Only the owner and the menu's name are here so far; the seed pages,
// planting and harvesting come with the farm menus.
class FarmSlotOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kNodeName[] = "ProductionMenu";

    // Null when init fails (no owner).
    static FarmSlotOnClickMenu* create(FarmSlot* owner);
    bool init(FarmSlot* owner);

    FarmSlot* getFarmSlot() const { return _farmSlot; }

protected:
    FarmSlotOnClickMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    FarmSlot* _farmSlot = nullptr;
};
