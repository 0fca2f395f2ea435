#pragma once

#include "game/data/storage_data_manager.h"
#include "game/data/world_object_data.h"
#include "game/objects/tile_object.h"

// The base of the barn and the silo, the buildings whose records hold the
// capacities of the player's stores.
//
// Only what world building needs is here so far: the footprint, the box and
// the record; painting, touches and the storage menu come with the farm
// objects.
class StorageBuilding : public TileObject<StorageBuildingData> {
public:
    virtual StorageBuildingData* getStorageBuildingInfo() const { return _record; }
    virtual void setStorageBuildingInfo(StorageBuildingData* info) { _record = info; }

    // The player's own barn and silo give the stores their capacities:
    // without them nothing can be harvested or collected.
    void createNewInstanceByDataClass(WorldObjectData* record) override {
        TileObject::createNewInstanceByDataClass(record);
        if (!_record || !getIsBelongToPlayer()) return;
        StorageDataManager* storage = StorageDataManager::getInstance();
        if (getWorldObjectModelID() == "storage-a") storage->setBarnInfo(_record);
        if (getWorldObjectModelID() == "storage-b") storage->setSiloInfo(_record);
    }

protected:
    StorageBuilding(const char* modelId, const eng::Size& grid)
        : TileObject(modelId, grid, _storageClassName) {}
};

class Barn final : public StorageBuilding {
public:
    Barn() : StorageBuilding("storage-a", eng::Size(3, 3)) {}
};

class Silo final : public StorageBuilding {
public:
    Silo() : StorageBuilding("storage-b", eng::Size(3, 3)) {}
};
