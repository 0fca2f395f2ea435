/*
 * Ties a fixed building to its record. After init the record is a private empty one, so tile
 * writes have a target until a world record replaces it.
 */
#include "game/objects/building.h"

#include <utility>

#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/objects/world_record.h"

Building::~Building() = default;

bool Building::init() {
    if (!GameObject::init()) return false;
    setPickUpOffset(_longPressedPickUpOffset);
    _emptyInfo = std::make_unique<WorldObjectData>();
    _info = _emptyInfo.get();
    setCanPause(true);
    return true;
}

void Building::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    GameObject::onTouchEnded(touch, event);
    if (getIsMovable() && _info) {
        _info->x = static_cast<int32_t>(getMapTileCoord().x);
        _info->y = static_cast<int32_t>(getMapTileCoord().y);
    }
}

void Building::createNewBuildingInfo() {
    // _info only borrows the new record; the empty one stays allocated until the building goes.
    _info = addNewWorldRecord(this, std::make_unique<WorldObjectData>(), _buildingSubClassName);
}

void Building::createNewInstance() { createNewBuildingInfo(); }

void Building::createNewInstanceByDataClass(WorldObjectData* record) {
    // A null record is ignored, which keeps the current one in place.
    if (record) _info = record;
}

void Building::addTouchEvents() { registerTouchListener(); }

eng::Vec2 Building::worldPosition() const {
    // Without a parent there is nothing to convert from, so the raw position is used.
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}
