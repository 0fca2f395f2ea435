#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/machine_overhead_menu.h"

// The bubble over a machine that shows its finished products until the
// player collects them: one pulsing product icon per completed item, oldest
// first, in the layout "UI/production_complete_" + k + "item.csb".
class MachineCompletedMenu : public MachineOverheadMenu {
public:
    static MachineCompletedMenu* create();

    // Rebuilds the icons from the owner's completed list.
    void initFromRootNode() override;

protected:
    MachineCompletedMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
