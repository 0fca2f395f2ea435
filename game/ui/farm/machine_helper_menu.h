#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

class Machine;

// The guild helpers' photos over a machine, until the player collects them.
//
// Only what the machine relies on is here so far: the owner, the rebuild
// from the owner's helper list (one photo named "helper_" + i with the
// member's name, at most nine) and the photos flying off when collected.
// The layouts and the photos' pictures come with the farm menus.
class MachineHelperMenu : public eng::Node {
public:
    static constexpr int kMaxShown = 9;

    static MachineHelperMenu* create();

    // Not retained: the machine outlives the node it keeps.
    Machine* getOwner() const { return _owner; }
    void setOwner(Machine* owner) { _owner = owner; }

    // Rebuilds the photos from the owner's helper id list.
    void initFromRootNode();
    void onEnter() override;
    // The shown photos fly off, with the time the helpers saved; the caller
    // empties the helper list and rebuilds the node afterwards.
    void pickUpHelpers();

    int getShownCount() const { return _shown; }
    const std::string& getLayoutFileName() const { return _layoutFile; }
    // The "-" + seconds text of the last pickUpHelpers; "" before.
    const std::string& getLastSavedTimeText() const { return _lastSavedText; }

protected:
    MachineHelperMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    Machine* _owner = nullptr;
    int _shown = 0;
    std::string _layoutFile;
    std::string _lastSavedText;
};
