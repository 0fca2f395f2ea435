#include "game/ui/farm/farm_slot_on_click_menu.h"

#include <new>

#include "game/objects/actions/field_actions.h"
#include "game/objects/farm_slot.h"

FarmSlotOnClickMenu* FarmSlotOnClickMenu::create(FarmSlot* owner) {
    auto* menu = new (std::nothrow) FarmSlotOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool FarmSlotOnClickMenu::init(FarmSlot* owner) {
    if (!owner || !ProductionMenu::init()) return false;
    _farmSlot = owner;
    setOwner(owner);
    setName(kNodeName);
    return true;
}

bool FarmSlotOnClickMenu::addNewJob(const std::string& itemId, eng::Node* target, const bool&) {
    return player_actions::plantCrop(dynamic_cast<FarmSlot*>(target), itemId).ok;
}
