#pragma once

#include "game/objects/guild_house.h"
#include "game/objects/home.h"
#include "game/objects/newspaper_stand.h"
#include "game/objects/roadside_shop.h"
#include "game/objects/truck_order_board.h"

// The fixed buildings that stand at the same tiles on every farm, with their
// node names on the map root, each in a file of its own.
