#include "game/world/world_object_manager.h"

#include "engine/core/log.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/storage_data_manager.h"

WorldObjectManager* WorldObjectManager::getInstance() {
    static WorldObjectManager* instance = new WorldObjectManager();
    return instance;
}

void WorldObjectManager::setMapRoot(eng::Node* root) {
    if (root) root->retain();
    if (_mapRoot) _mapRoot->release();
    _mapRoot = root;
}

void WorldObjectManager::addWorldObjectData(std::unique_ptr<WorldObjectData> record) {
    if (record) _worldRecords.push_back(std::move(record));
}

void WorldObjectManager::addOtherWorldObjectData(std::unique_ptr<WorldObjectData> record) {
    if (record) _otherWorldRecords.push_back(std::move(record));
}

void WorldObjectManager::cleanWorldObjectData() {
    // The storage keeps the barn's and the silo's records for their
    // capacities; it must not hold on to them once they are freed.
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const std::unique_ptr<WorldObjectData>& record : _worldRecords) {
        if (record.get() == storage->getBarnInfo()) storage->setBarnInfo(nullptr);
        if (record.get() == storage->getSiloInfo()) storage->setSiloInfo(nullptr);
    }
    _worldRecords.clear();
}

void WorldObjectManager::cleanOtherWorldObjectData() { _otherWorldRecords.clear(); }

void WorldObjectManager::setMap(eng::TileMap* map) {
    if (map) map->retain();
    if (_map) _map->release();
    _map = map;
}

void WorldObjectManager::setWorldMapManager(int width, int height) {
    // The old grid goes with its replacement: objects look the grid up each
    // time instead of keeping it.
    _worldMapManager = std::make_unique<MapManager>();
    _worldMapManager->initMapWithSizse(width, height);
    eng::TileMapLayer* usable = _map ? _map->getLayer("tile_can_use") : nullptr;
    if (!usable) {
        eng::log("setWorldMapManager: no layer tile_can_use; every tile is blocked");
        return;
    }
    StaggeredMap* grid = _worldMapManager->getStaggeredMap();
    for (int x = 0; x < grid->getWidth(); ++x) {
        for (int y = 0; y < grid->getHeight(); ++y) {
            const eng::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
            if (usable->getTileGIDAt(tile) != 0) grid->getCell(x, y)->setGameObject(nullptr, false);
        }
    }
    usable->removeFromParentAndCleanup(true);
}
