#include "game/objects/roadside_shop.h"

#include "engine/core/log.h"

void RoadsideShop::callOnClickMenu() {
    eng::log("RoadsideShop: its menu comes with the buildings");
}
