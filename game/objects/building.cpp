#include "game/objects/building.h"

#include <utility>

#include "game/data/game_globals.h"
#include "game/data/world_object_data.h"
#include "game/world/world_object_manager.h"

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
    auto record = std::make_unique<WorldObjectData>();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    const std::string& model = getWorldObjectModelID();
    record->world_id = _worldID;
    record->sub_class = _buildingSubClassName;
    record->world_object_id =
        account_user_id + "-" + model + "." + std::to_string(world->getNumOfObject(model) + 1);
    record->world_object_model_id = model;
    record->x = static_cast<int32_t>(getMapTileCoord().x);
    record->y = static_cast<int32_t>(getMapTileCoord().y);
    setName(record->world_object_id);
    _info = record.get();
    world->addWorldObjectData(std::move(record));
}

void Building::createNewInstance() { createNewBuildingInfo(); }

void Building::createNewInstanceByDataClass(WorldObjectData* record) {
    if (record) _info = record;
}

void Building::addTouchEvents() { registerTouchListener(); }

eng::Vec2 Building::worldPosition() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}
