#pragma once

#include <string>

#include "engine/scene/node.h"

class Machine;

// The common part of the two nodes that stand over a machine and show one
// icon per entry of one of its lists (at most nine): the owner, the rebuild
// when entering, and how many icons show in which layout.
class MachineOverheadMenu : public eng::Node {
public:
    static constexpr int kMaxShown = 9;

    // Not retained: the machine removes the node before it goes.
    Machine* getOwner() const { return _owner; }
    void setOwner(Machine* owner) { _owner = owner; }

    // Rebuilds the icons from the owner's list.
    virtual void initFromRootNode() = 0;
    void onEnter() override;

    int getShownCount() const { return _shown; }
    // prefix + k + suffix, k = 1, 3, 6 or 9 for 1, 2-3, 4-6 and 7-9 icons;
    // "" for none.
    const std::string& getLayoutFileName() const { return _layoutFile; }

protected:
    MachineOverheadMenu() = default;
    // Empties the node and records how many of count entries show.
    void startRebuild(int count, const std::string& prefix, const std::string& suffix);

private:
    Machine* _owner = nullptr;
    int _shown = 0;
    std::string _layoutFile;
};
