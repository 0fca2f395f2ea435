#include "game/ui/farm/machine_on_click_menu.h"

#include "game/objects/actions/machine_actions.h"
#include "game/objects/machine.h"

MachineOnClickMenu* MachineOnClickMenu::create(Machine* owner) {
    auto* menu = new (std::nothrow) MachineOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool MachineOnClickMenu::init(Machine* owner) {
    if (!owner || !ProductionMenu::init()) return false;
    _machine = owner;
    setOwner(owner);
    return true;
}

void MachineOnClickMenu::onEnter() {
    ProductionMenu::onEnter();
    setName(kNodeName);
}

bool MachineOnClickMenu::addNewJob(const std::string& itemId, const bool&) {
    return player_actions::startMachineJob(_machine, itemId).ok;
}
