// The fixed farm of the offline demo mode, built instead of the server's
// records.

#include <memory>
#include <string>

#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// Returns the concrete record type, so that the caller can set the fields of that type before the
// record is moved into a list of WorldObjectData.
template <class Record>
std::unique_ptr<Record> demoRecord(const char* id, const char* model, const char* subClass, int x,
                                   int y) {
    auto record = std::make_unique<Record>();
    record->world_object_id = id;
    record->world_object_model_id = model;
    record->sub_class = subClass;
    record->world_id = _worldID;
    record->x = x;
    record->y = y;
    return record;
}

std::unique_ptr<StorageBuildingData> demoStorage(const char* id, const char* model, int x, int y) {
    auto record = demoRecord<StorageBuildingData>(id, model, "storage_model", x, y);
    record->capacity = 50;
    record->rotated = 0;
    return record;
}

// A launched production building with one job that finished long ago.
std::unique_ptr<ProductionBuildingData> demoProduction(const char* id, const char* model, int x,
                                                       int y, int capacity,
                                                       const char* productionId,
                                                       const char* jobObjectId,
                                                       const char* itemId) {
    // One reading of the server time serves both the building and its job, so the two finish times
    // are offsets from the same moment.
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    auto record = demoRecord<ProductionBuildingData>(id, model, "production_building_model", x, y);
    record->finish_time = now;
    record->is_launched = 1;
    record->rotated = 0;
    record->capacity = capacity;
    auto* job = new ProductionData();
    job->production_id = productionId;
    job->world_object_id = jobObjectId;
    job->item_id = itemId;
    // Must be set before the finish time below, which is computed from it.
    job->duration = StaticDataManager::getInstance()->getItemProduceDuration(itemId);
    // Places the start of the job 100000 before now and adds its duration, scaled by 1000 to the
    // unit of the server time. A duration of 60 gives now - 40000.
    job->finish_time = now - 100000 + static_cast<int64_t>(job->duration) * 1000;
    record->pushBackProduction(job);
    return record;
}

}  // namespace

// Appends the demo buildings to the world's records, which own them, and returns plain pointers to
// the new ones in the same order. The pointers stay good while those records remain in the world,
// even if its vector grows, because growing moves the owners and not the records.
std::vector<WorldObjectData*> WorldObjectManager::addDemoRecords(FarmWorld& world) {
    const bool ownWorld = world.ownedByPlayer();
    auto barn = demoStorage("Barn.1", "storage-a", 31, 61);
    auto silo = demoStorage("Silo.1", "storage-b", 32, 63);
    auto mill = demoProduction("productionbuilding-02.1", "productionbuilding-02", 22, 68, 3,
                               "p001", "productionbuilding-02.1", "feed-01");
    std::vector<std::unique_ptr<WorldObjectData>> records;
    if (ownWorld) {
        // The storage manager is given the records while barn and silo still own them; after the
        // moves below, get() would return null.
        StorageDataManager::getInstance()->setBarnInfo(barn.get());
        StorageDataManager::getInstance()->setSiloInfo(silo.get());
        auto* help = new HelpRequestData();
        help->help_request_id = "help001";
        for (int n = 1; n <= 9; ++n) help->helper_user_ids.push_back("helper0" + std::to_string(n));
        help->production_ids.push_back("p001");
        // The help request completes 100000 after now, so it is still running when the farm is
        // built.
        help->completed =
            static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) + 100000;
        mill->setHelpRequestData(help);
    }
    records.push_back(std::move(barn));
    records.push_back(std::move(silo));
    records.push_back(std::move(mill));
    // The player's farm gets this fourth building; a visited one ends up with three records and no
    // help request.
    if (ownWorld) {
        records.push_back(demoProduction("productionbuilding-farm.1", "productionbuilding-farm", 29,
                                         72, 1, "p003", "crop-01.1", "crop-01"));
    }
    std::vector<WorldObjectData*> built;
    for (auto& record : records) {
        // The pointer is taken before the move, which leaves the local owner empty.
        built.push_back(record.get());
        world.records.push_back(std::move(record));
    }
    return built;
}
