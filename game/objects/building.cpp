#include "game/objects/building.h"

#include "game/objects/world_record.h"

bool Building::init() {
    if (!GameObject::init()) return false;
    setUpTileFootprint(this, _grid);
    registerTouchListener();
    return true;
}
