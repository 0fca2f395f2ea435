/*
 * Keeps the shared map root and two separate sets of object records, one for the world and one for
 * the other world, each filled and cleared on its own.
 */
#include "game/services/world_object_manager.h"

WorldObjectManager* WorldObjectManager::getInstance() {
    static WorldObjectManager* instance = new WorldObjectManager();
    return instance;
}

void WorldObjectManager::setMapRoot(eng::Node* root) {
    // Retained before the old root is released, so setting the same node again cannot drop its
    // last reference.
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

void WorldObjectManager::cleanWorldObjectData() { _worldRecords.clear(); }

void WorldObjectManager::cleanOtherWorldObjectData() { _otherWorldRecords.clear(); }
