#pragma once

#include "game/world/game_object.h"

// The base of the fixed buildings every farm has: the home, the truck order
// board, the guild house, the newspaper stand and the roadside shop.
//
// Nothing of its own yet: the record, the menu layout and the touches come
// with the buildings.
class Building : public GameObject {
protected:
    Building() = default;
};
