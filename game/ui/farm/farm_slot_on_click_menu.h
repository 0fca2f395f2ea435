#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/production_menu.h"

class FarmSlot;

// A field's menu: the seeds to plant, or the sickle once the crop is ripe.
// Found in the running scene as "ProductionMenu".
//
// Only the owner, the menu's name and planting a dragged seed are here so
// far; the seed pages and the sickle's drag come with the farm menus.
class FarmSlotOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "FarmSlotOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";

    // Null when init fails (no owner).
    static FarmSlotOnClickMenu* create(FarmSlot* owner);
    bool init(FarmSlot* owner);

    FarmSlot* getFarmSlot() const { return _farmSlot; }

    // A seed dragged over a field (target, a FarmSlot): plants it there as
    // the seed pages do, taking the seed from storage, starting the growing
    // job and sending "produce"; false, changing nothing, for a target that
    // is not an empty field of the player's or a seed not in stock.
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& dragged) override;

protected:
    FarmSlotOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    FarmSlot* _farmSlot = nullptr;
};
