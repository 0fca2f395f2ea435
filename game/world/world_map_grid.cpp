// WorldObjectManager: the player's occupancy grid, built from the farm's
// tile map.
#include "engine/core/log.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/world/world_object_manager.h"

void WorldObjectManager::setWorldMapManager(int width, int height) {
    // The old grid goes with its replacement: objects look the grid up each
    // time instead of keeping it.
    _own.grid = std::make_unique<MapManager>();
    _own.grid->initMapWithSizse(width, height);
    eng::TileMapLayer* usable = _own.map() ? _own.map()->getLayer("tile_can_use") : nullptr;
    if (!usable) {
        eng::log("setWorldMapManager: no layer tile_can_use; every tile is blocked");
        return;
    }
    StaggeredMap* grid = _own.grid->getStaggeredMap();
    for (int x = 0; x < grid->getWidth(); ++x) {
        for (int y = 0; y < grid->getHeight(); ++y) {
            const eng::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
            if (usable->getTileGIDAt(tile) != 0) grid->getCell(x, y)->setGameObject(nullptr, false);
        }
    }
    usable->removeFromParentAndCleanup(true);
}
