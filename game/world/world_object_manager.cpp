#include "game/world/world_object_manager.h"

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
