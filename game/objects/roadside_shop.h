#pragma once

#include "game/objects/building.h"

// The roadside shop on a farm, found on the map root by its node name; a
// visit opens the visited farm's shop at once.
//
// Only the menu opener is here so far; the record, the layout and the
// touches come with the buildings.
class RoadsideShop : public Building {
public:
    static constexpr const char kNodeName[] = "roadsideShop";

    // Opens the shop's menu.
    virtual void callOnClickMenu();

protected:
    RoadsideShop() = default;
};
