#pragma once

#include <string>

#include "engine/core/create.h"
#include "game/ui/farm/machine_overhead_menu.h"

// The guild helpers' photos over a machine, until the player collects them:
// one photo named "helper_" + i with the member's name per helper, in the
// layout "UI/machine_askhelp_" + k + "helper.csb".
//
// The layouts and the members' pictures come with the farm menus; until
// then each photo is a stand-in picture with the name under it.
class MachineHelperMenu : public MachineOverheadMenu {
public:
    static MachineHelperMenu* create();

    // Rebuilds the photos from the owner's helper id list.
    void initFromRootNode() override;
    // The shown photos fly off, with the time the helpers saved; the caller
    // empties the helper list and rebuilds the node afterwards.
    void pickUpHelpers();

    // The "-" + seconds text of the last pickUpHelpers; "" before.
    const std::string& getLastSavedTimeText() const { return _lastSavedText; }

protected:
    MachineHelperMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _lastSavedText;
};
