#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/data/seams/seam.h"

namespace eng {
class Node;
}  // namespace eng

class Decoration;
class FarmSlot;
class GameObject;
class Machine;
class Obstacle;
class ProductionData;
class Ranch;

// The farm menus, which live with the HUD a floor up; here they are known by
// name only.
class DecorationLongPressMenu;
class FarmSlotOnClickMenu;
class MachineCompletedMenu;
class MachineHelperMenu;
class MachineOnClickMenu;
class ObstacleOnClickMenu;
class RanchOnClickMenu;

// The menus that open on farm objects: on-click and long-press menus,
// progress bars, the bubbles over machines, painting, storage and the shop.
// The objects still place each menu and add it where it belongs; this only
// builds, refreshes and reads them. Filled by the app with the HUD's menus
// (game/app/wire_objects_floor.cpp); unfilled, nothing is built (null) and
// nothing opens.
class FarmMenus : public SeamSlot<FarmMenus> {
public:
    // The product progress bar's name among the running scene's children.
    static constexpr const char kProgressBarName[] = "ProgressBarMenu";

    virtual ~FarmMenus() = default;

    // Each menu's engine node: this floor cannot convert the pointers itself.
    virtual eng::Node* nodeOf(MachineOnClickMenu* menu);
    virtual eng::Node* nodeOf(MachineCompletedMenu* menu);
    virtual eng::Node* nodeOf(MachineHelperMenu* menu);
    virtual eng::Node* nodeOf(FarmSlotOnClickMenu* menu);
    virtual eng::Node* nodeOf(RanchOnClickMenu* menu);
    virtual eng::Node* nodeOf(ObstacleOnClickMenu* menu);
    virtual eng::Node* nodeOf(DecorationLongPressMenu* menu);

    // A launched machine's production menu, autoreleased, not yet placed.
    virtual MachineOnClickMenu* createMachineMenu(Machine* owner);
    // The completed-products bubble and the helpers' photos, owned by the
    // machine, empty until rebuilt.
    virtual MachineCompletedMenu* createCompletedMenu(Machine* owner);
    virtual MachineHelperMenu* createHelperMenu(Machine* owner);
    // Rebuilds the icons from the owner's lists.
    virtual void rebuild(MachineCompletedMenu* menu);
    virtual void rebuild(MachineHelperMenu* menu);
    // Unhooks a bubble from a machine that is going.
    virtual void forgetOwner(MachineCompletedMenu* menu);
    virtual void forgetOwner(MachineHelperMenu* menu);
    // The shown photos fly off with the time the helpers saved.
    virtual void pickUpHelpers(MachineHelperMenu* menu);
    // The bar over a machine under construction, loaded from its layout.
    virtual eng::Node* createConstructionProgressBar(Machine* owner, const std::string& layout);

    // A field's seed or sickle menu.
    virtual FarmSlotOnClickMenu* createFarmSlotMenu(FarmSlot* owner);
    // The countdown of a field's or an animal's job (job may be null).
    virtual eng::Node* createProductProgressBar(eng::Node* owner, ProductionData* job,
                                                const std::string& layout);
    // The field or animal a seed menu or a progress bar belongs to; null for
    // any other node.
    virtual eng::Node* ownerOfFieldMenu(eng::Node* menu);

    // A ranch's feeding and collecting menu; refreshed when its animals
    // change, told when the ranch goes.
    virtual RanchOnClickMenu* createRanchMenu(Ranch* owner);
    virtual void refresh(RanchOnClickMenu* menu);
    virtual void ranchGone(RanchOnClickMenu* menu);
    // Opens the build shop on its first page with that model's entry marked.
    virtual void openShopAt(const std::string& modelId);

    virtual ObstacleOnClickMenu* createObstacleMenu(Obstacle* owner);
    // The obstacle menu node (a child of the running scene) when it is that
    // obstacle's; null otherwise.
    virtual ObstacleOnClickMenu* obstacleMenuOf(eng::Node* menu, const Obstacle* owner);

    virtual DecorationLongPressMenu* createDecorationMenu(Decoration* owner);

    // The brush menu of an unlaunched barn, silo or home, offset from it.
    virtual void openPainting(GameObject* building, const eng::Vec2& offset);
    // A store's storage menu (type 0 silo, 1 barn), not yet placed.
    virtual eng::Node* createStorageMenu(eng::Node* owner, const std::string& layout,
                                         int storageType);
};
