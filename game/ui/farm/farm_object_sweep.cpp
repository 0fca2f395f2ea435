/*
 * Turns a finger position into the game object on the map cell below it, and remembers which
 * objects the current drag has already handed out.
 */
#include "game/ui/farm/farm_object_sweep.h"

#include "engine/tilemap/tile_map_layer.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/map_manager.h"
#include "game/world/staggered_map.h"
#include "game/world/world_object_manager.h"

GameObject* FarmObjectSweep::reach(const eng::Vec2& finger) {
    GameObject* object = objectUnder(finger);
    // An object is marked at first contact, even if the caller then rejects it, so returning to it
    // in the same drag gives null.
    if (!object || !_reached.insert(object).second) return nullptr;
    return object;
}

GameObject* FarmObjectSweep::objectUnder(const eng::Vec2& finger) const {
    if (!_layer) return nullptr;
    MapManager* map = WorldObjectManager::getInstance()->getWorldMapManager();
    StaggeredMap* cells = map ? map->getStaggeredMap() : nullptr;
    if (!cells) return nullptr;
    const eng::Vec2 tile = Utils::convertToTileCoord(_layer, _layer->convertToNodeSpace(finger));
    const StaggeredCell* cell = cells->getCell(static_cast<int>(tile.x), static_cast<int>(tile.y));
    return cell ? cell->getGameObject() : nullptr;
}
