#pragma once

#include "game/objects/building.h"
#include "game/world/free_run_object.h"

// The delivery truck that drives the goods of a filled truck order away.
//
// Only the call the truck orders make is here so far; the truck's routes,
// skin and touches come with the farm objects.
class Truck : public FreeRunObject {
public:
    // Its node name on the map root.
    static constexpr const char kNodeName[] = "truck";

    // Starts the delivery run; false while the truck is already on the
    // road. The truck does not move yet, so the run always starts.
    virtual bool tryCallTruckSendGood();

protected:
    Truck() = default;
};

// The board that shows which truck-order slots hold an order and which are
// ready to be filled.
//
// Only the marker call of the truck orders is here so far; it shows nothing
// yet.
class TruckOrderBoard : public Building {
public:
    static constexpr const char kNodeName[] = "truckOrderBoard";

    // Slot 0-8: its marker while occupied, its tick while ready.
    virtual void setTaskView(int slot, bool occupied, bool ready);

protected:
    TruckOrderBoard() = default;
};
