#pragma once

#include "engine/core/create.h"
#include "game/objects/building.h"

// The roadside shop on a farm, found on the map root by its node name; a
// visit opens the visited farm's shop at once.
//
// Only its footprint and the menu opener are here so far; the record, the
// layout and the touches come with the buildings.
class RoadsideShop : public Building {
public:
    static constexpr const char kNodeName[] = "roadsideShop";
    static RoadsideShop* create() { return eng::createAutoreleased<RoadsideShop>(); }
    RoadsideShop() : Building(eng::Size(3, 2)) {}

    // Opens the shop's menu.
    virtual void callOnClickMenu();
};
