/*
 * Fills the bubble over a machine with one bouncing picture per finished product, cutting the
 * cloned panel down to the items there are.
 */
#include "game/ui/farm/machine_completed_menu.h"

#include "engine/ui/image_view.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/machine.h"
#include "game/services/resource_ids.h"
#include "game/ui/base/named_child.h"

MachineCompletedMenu* MachineCompletedMenu::create() {
    return eng::createAutoreleased<MachineCompletedMenu>();
}

void MachineCompletedMenu::initFromRootNode() {
    // Stands in for the list when there is no owner, so the rebuild runs with a count of zero.
    const std::vector<ProductionData*> none;
    const auto& items = getOwner() ? getOwner()->getCompletedItemList() : none;
    startRebuild(static_cast<int>(items.size()), "UI/production_complete_", "item.csb");
    eng::ui::Widget* panel = clonePanel("items_panel", "item_bg");
    if (!panel) return;
    const int shown = getShownCount();
    for (int i = 1; i <= getLayoutSlots(); ++i) {
        auto* icon = panel->getChildByName<eng::ui::ImageView*>("item_" + std::to_string(i));
        if (!icon) continue;
        // Slots count from 1 and items from 0: with two shown in a three-slot layout, item_1 takes
        // items[0], item_2 takes items[1] and item_3 is removed.
        if (i > shown) {
            panel->removeChild(icon, true);
            continue;
        }
        icon->loadTexture(picturePathForId("product/", items[static_cast<size_t>(i - 1)]->item_id));
        icon->setTouchEnabled(false);
        bounceForever(icon);
    }
}
