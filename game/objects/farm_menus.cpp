// The farm menus' unfilled behaviour: nothing is built, so every caller
// sees the "no menu" answer it already handles.
#include "game/objects/farm_menus.h"

// The overload is picked by the pointer's static type, so a typed null from a create method can be
// passed straight in and comes back as a null node.
eng::Node* FarmMenus::nodeOf(MachineOnClickMenu*) { return nullptr; }
eng::Node* FarmMenus::nodeOf(MachineCompletedMenu*) { return nullptr; }
eng::Node* FarmMenus::nodeOf(MachineHelperMenu*) { return nullptr; }
eng::Node* FarmMenus::nodeOf(FarmSlotOnClickMenu*) { return nullptr; }
eng::Node* FarmMenus::nodeOf(RanchOnClickMenu*) { return nullptr; }
eng::Node* FarmMenus::nodeOf(ObstacleOnClickMenu*) { return nullptr; }
eng::Node* FarmMenus::nodeOf(DecorationLongPressMenu*) { return nullptr; }

// The create methods log their name before answering null, whereas the nodeOf lookups stay silent.
MachineOnClickMenu* FarmMenus::createMachineMenu(Machine*) {
    logUnfilledSeam("FarmMenus::createMachineMenu");
    return nullptr;
}

MachineCompletedMenu* FarmMenus::createCompletedMenu(Machine*) {
    logUnfilledSeam("FarmMenus::createCompletedMenu");
    return nullptr;
}

MachineHelperMenu* FarmMenus::createHelperMenu(Machine*) {
    logUnfilledSeam("FarmMenus::createHelperMenu");
    return nullptr;
}

// Only menus this seam built reach these, and an unfilled seam builds none.
void FarmMenus::rebuild(MachineCompletedMenu*) {}
void FarmMenus::rebuild(MachineHelperMenu*) {}
void FarmMenus::forgetOwner(MachineCompletedMenu*) {}
void FarmMenus::forgetOwner(MachineHelperMenu*) {}
void FarmMenus::pickUpHelpers(MachineHelperMenu*) {}
void FarmMenus::refresh(RanchOnClickMenu*) {}
void FarmMenus::ranchGone(RanchOnClickMenu*) {}

eng::Node* FarmMenus::createConstructionProgressBar(Machine*, const std::string&) {
    logUnfilledSeam("FarmMenus::createConstructionProgressBar");
    return nullptr;
}

// FarmSlot::callOnClickMenu passes this null through nodeOf and returns before it stores a submenu
// or adds anything to the scene.
FarmSlotOnClickMenu* FarmMenus::createFarmSlotMenu(FarmSlot*) {
    logUnfilledSeam("FarmMenus::createFarmSlotMenu");
    return nullptr;
}

// FarmSlot::callProgressBar stops on the null before it anchors or places the bar.
eng::Node* FarmMenus::createProductProgressBar(eng::Node*, ProductionData*, const std::string&) {
    logUnfilledSeam("FarmMenus::createProductProgressBar");
    return nullptr;
}

// Null never equals a field, so FarmSlot::ownsOpenMenu answers false and the end of a touch does
// not switch the highlight back on for a menu.
eng::Node* FarmMenus::ownerOfFieldMenu(eng::Node*) { return nullptr; }

RanchOnClickMenu* FarmMenus::createRanchMenu(Ranch*) {
    logUnfilledSeam("FarmMenus::createRanchMenu");
    return nullptr;
}

// With no return value to test, the log entry is the only sign of the call.
void FarmMenus::openShopAt(const std::string&) { logUnfilledSeam("FarmMenus::openShopAt"); }

ObstacleOnClickMenu* FarmMenus::createObstacleMenu(Obstacle*) {
    logUnfilledSeam("FarmMenus::createObstacleMenu");
    return nullptr;
}

// Null here reads as "not this obstacle's menu", whichever node is passed.
ObstacleOnClickMenu* FarmMenus::obstacleMenuOf(eng::Node*, const Obstacle*) { return nullptr; }

DecorationLongPressMenu* FarmMenus::createDecorationMenu(Decoration*) {
    logUnfilledSeam("FarmMenus::createDecorationMenu");
    return nullptr;
}

void FarmMenus::openPainting(GameObject*, const eng::Vec2&) {
    logUnfilledSeam("FarmMenus::openPainting");
}

// The caller gets no node to place, whatever storage type it asks for.
eng::Node* FarmMenus::createStorageMenu(eng::Node*, const std::string&, int) {
    logUnfilledSeam("FarmMenus::createStorageMenu");
    return nullptr;
}
