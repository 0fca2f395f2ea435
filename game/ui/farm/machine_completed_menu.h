#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

class Machine;

// The bubble over a machine that shows its finished products until the
// player collects them.
//
// Only what the machine relies on is here so far: the owner, the rebuild
// from the owner's completed list (one product icon per item, at most nine)
// and the layout the count selects. The bubble's layouts come with the farm
// menus.
class MachineCompletedMenu : public eng::Node {
public:
    static constexpr int kMaxShown = 9;

    static MachineCompletedMenu* create();

    // Not retained: the machine outlives the bubble it keeps.
    Machine* getOwner() const { return _owner; }
    void setOwner(Machine* owner) { _owner = owner; }

    // Rebuilds the icons from the owner's completed list.
    void initFromRootNode();
    void onEnter() override;

    // How many icons show, and the layout they sit in ("" when none).
    int getShownCount() const { return _shown; }
    const std::string& getLayoutFileName() const { return _layoutFile; }

    // "UI/production_complete_" + k + "item.csb", k = 1, 3, 6 or 9 for 1,
    // 2-3, 4-6 and 7-9 items; "" for none.
    static std::string layoutFileFor(int count, const std::string& prefix,
                                     const std::string& suffix);

protected:
    MachineCompletedMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    Machine* _owner = nullptr;
    int _shown = 0;
    std::string _layoutFile;
};
