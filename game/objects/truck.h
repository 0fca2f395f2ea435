#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/objects/building.h"
#include "game/world/free_run_object.h"

// The delivery truck that drives the goods of a filled truck order away.
//
// Only the call the truck orders make, its box and its home position are
// here so far; the truck's routes, skin and touches come with the farm
// objects.
class Truck : public FreeRunObject {
public:
    // Its node name on the map root.
    static constexpr const char kNodeName[] = "truck";
    // Where it stands between runs, in map coordinates.
    static const eng::Vec2 kHomePosition;

    static Truck* create() { return eng::createAutoreleased<Truck>(); }
    bool init() override;

    // Puts the truck at its home position; with isArrived it is back from a
    // run, which changes nothing yet.
    virtual void putTruckToHome(bool isArrived);

    // Starts the delivery run; false while the truck is already on the
    // road. The truck does not move yet, so the run always starts.
    virtual bool tryCallTruckSendGood();

protected:
    Truck() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

// The board that shows which truck-order slots hold an order and which are
// ready to be filled.
//
// Only the marker call of the truck orders is here so far; it shows nothing
// yet.
class TruckOrderBoard : public Building {
public:
    static constexpr const char kNodeName[] = "truckOrderBoard";
    static TruckOrderBoard* create() { return eng::createAutoreleased<TruckOrderBoard>(); }

    // Slot 0-8: its marker while occupied, its tick while ready.
    virtual void setTaskView(int slot, bool occupied, bool ready);

protected:
    TruckOrderBoard() : Building(eng::Size(1, 2)) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
