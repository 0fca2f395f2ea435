#include "game/ui/farm/machine_completed_menu.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "game/data/world_object_data.h"
#include "game/objects/machine.h"
#include "game/ui/farm/menu_icon_grid.h"

MachineCompletedMenu* MachineCompletedMenu::create() {
    return eng::createAutoreleased<MachineCompletedMenu>();
}

std::string MachineCompletedMenu::layoutFileFor(int count, const std::string& prefix,
                                                const std::string& suffix) {
    if (count <= 0) return "";
    const int k = count == 1 ? 1 : count <= 3 ? 3 : count <= 6 ? 6 : 9;
    return prefix + std::to_string(k) + suffix;
}

void MachineCompletedMenu::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
}

void MachineCompletedMenu::initFromRootNode() {
    removeAllChildrenWithCleanup(true);
    const auto& items = _owner ? _owner->getCompletedItemList() : std::vector<ProductionData*>{};
    _shown = std::min(static_cast<int>(items.size()), kMaxShown);
    _layoutFile = layoutFileFor(_shown, "UI/production_complete_", "item.csb");
    for (int i = 0; i < _shown; ++i) {
        if (eng::Sprite* icon = eng::Sprite::create("product/" + items[i]->item_id + ".png")) {
            icon->setPosition(menuIconGridPosition(i, _shown));
            addChild(icon, 0, "item_" + std::to_string(i));
        }
    }
}
