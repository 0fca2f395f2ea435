#include "engine/core/log.h"
#include "engine/tilemap/tile_map.h"
#include "game/world/world_object_manager.h"

void WorldObjectManager::setOtherWorldMap(eng::TileMap* map) {
    if (map) map->retain();
    if (_otherWorldMap) _otherWorldMap->release();
    _otherWorldMap = map;
}

void WorldObjectManager::setOtherWorldMapRoot(eng::Node* root) {
    if (root) root->retain();
    if (_otherWorldMapRoot) _otherWorldMapRoot->release();
    _otherWorldMapRoot = root;
}

// Only logs so far: the visited map and its objects come with world
// building.
void WorldObjectManager::initOtherWorld() {
    eng::log("initOtherWorld: %zu world records", _otherWorldRecords.size());
}
