#pragma once

#include <vector>

#include "engine/core/create.h"
#include "game/objects/skinned_building.h"

namespace eng {
class Sprite;
}  // namespace eng

// The board near the home that shows the nine truck-order slots: a marker
// on each slot that holds an order and a tick on each one whose goods are in
// storage. A tap collects the gold of a delivered order or opens the truck
// order menu; below level 4 it only shows "warning.unlock.truckboard", and on
// a visited farm it does nothing, as the orders are the player's own.
class TruckOrderBoard : public SkinnedBuilding {
public:
    static constexpr const char kNodeName[] = "truckOrderBoard";
    static constexpr int kSlotCount = 9;
    static constexpr int kUnlockLevel = 4;

    static TruckOrderBoard* create() { return eng::createAutoreleased<TruckOrderBoard>(); }

    bool init() override;
    void update(float dt) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // Slot 0-8: its marker while occupied, its tick while ready; any other
    // slot is ignored.
    virtual void setTaskView(int slot, bool occupied, bool ready);
    void callOnClickMenu();
    void createSkinNode();

    // Null for a slot outside 0-8 or a board without its skeleton.
    eng::Sprite* getTaskMarker(int slot) const;
    eng::Sprite* getTaskTick(int slot) const;

protected:
    TruckOrderBoard() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::vector<eng::Sprite*> _markers;  // children of the skin
    std::vector<eng::Sprite*> _ticks;
};
