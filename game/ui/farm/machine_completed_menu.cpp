#include "game/ui/farm/machine_completed_menu.h"

#include "engine/render/sprite.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/machine.h"
#include "game/services/resource_ids.h"
#include "game/ui/farm/menu_icon_grid.h"

MachineCompletedMenu* MachineCompletedMenu::create() {
    return eng::createAutoreleased<MachineCompletedMenu>();
}

void MachineCompletedMenu::initFromRootNode() {
    const std::vector<ProductionData*> none;
    const auto& items = getOwner() ? getOwner()->getCompletedItemList() : none;
    startRebuild(static_cast<int>(items.size()), "UI/production_complete_", "item.csb");
    const int shown = getShownCount();
    for (int i = 0; i < shown; ++i) {
        if (eng::Sprite* icon =
                eng::Sprite::create(picturePathForId("product/", items[i]->item_id))) {
            icon->setPosition(menuIconGridPosition(i, shown));
            addChild(icon, 0, "item_" + std::to_string(i));
        }
    }
}
