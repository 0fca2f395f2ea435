#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/widget.h"

class Machine;

// The common part of the two bubbles that stand over a machine and show one
// icon per entry of one of its lists (at most nine): the owner, the rebuild
// when entering, which layout holds how many icons, and the layout's panel.
class MachineOverheadMenu : public eng::Node {
public:
    static constexpr int kMaxShown = 9;

    // Not retained: the machine removes the node before it goes.
    Machine* getOwner() const { return _owner; }
    void setOwner(Machine* owner) { _owner = owner; }

    // Rebuilds the icons from the owner's list.
    virtual void initFromRootNode() = 0;
    void onEnter() override;
    void onExit() override;

    int getShownCount() const { return _shown; }
    // The places the layout has, k = 1, 3, 6 or 9 for 1, 2-3, 4-6 and 7-9
    // icons; 0 for none.
    int getLayoutSlots() const { return _slots; }
    // prefix + k + suffix; "" for none.
    const std::string& getLayoutFileName() const { return _layoutFile; }
    // The layout's panel this bubble shows; null when empty.
    eng::ui::Widget* getPanel() const { return _panel; }

protected:
    MachineOverheadMenu() = default;
    // Empties the node and records how many of count entries show.
    void startRebuild(int count, const std::string& prefix, const std::string& suffix);
    // The layout's panel of that name cloned in, without touches or
    // background colour, its background image pulsing; the bubble takes its
    // size. Null, showing nothing, when nothing shows or the layout does
    // not load.
    eng::ui::Widget* clonePanel(const char* panelName, const char* backgroundName);
    // The icons' endless bounce.
    static void bounceForever(eng::Node* icon);

private:
    Machine* _owner = nullptr;
    int _shown = 0;
    int _slots = 0;
    std::string _layoutFile;
    eng::ui::Widget* _panel = nullptr;
};
