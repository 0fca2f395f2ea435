/*
 * Builds production records and guild members in memory, with finish times counted from the server
 * clock. A job is made first and then handed to a building record, which goes either to the world
 * manager or into a list the caller keeps. The pointers returned are views for further filling in;
 * ownership stays with whichever of the two holds the record.
 */
#include "desktop/gallery/gallery_records.h"

#include "game/data/player/world_object_data.h"
#include "game/data/social/guild_data.h"
#include "game/data/social/guild_member_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/world/world_object_manager.h"

namespace gallery {

int64_t msFromNow(double seconds) {
    // Seconds are scaled before the cast, so fractions survive: 0.5 adds 500 ms, and -2 gives a
    // time 2000 ms in the past.
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) +
           static_cast<int64_t>(seconds * 1000.0);
}

ProductionData* jobDueIn(const std::string& itemId, double secondsLeft,
                         const std::string& productionId) {
    auto* job = new ProductionData();
    job->production_id = productionId;
    job->item_id = itemId;
    job->world_id = _worldID;
    job->finish_time = msFromNow(secondsLeft);
    return job;
}

ProductionBuildingData* fieldWithJob(const std::string& crop, double secondsLeft, int n) {
    auto record = std::make_unique<ProductionBuildingData>();
    record->world_object_id = "gallery-productionbuilding-farm." + std::to_string(n);
    ProductionData* job = jobDueIn(crop, secondsLeft, "gallery-job-" + std::to_string(n));
    // The job carries the id of the building it runs in, so the record's id must be set before
    // this.
    job->world_object_id = record->world_object_id;
    record->pushBackProduction(job);
    // Taken before the move, because `record` is null once the world owns the data.
    ProductionBuildingData* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    return kept;
}

ProductionBuildingData* machineRecord(std::vector<std::unique_ptr<ProductionBuildingData>>& records,
                                      const std::string& id, const std::string& model,
                                      bool launched, int capacity, double secondsLeft) {
    records.push_back(std::make_unique<ProductionBuildingData>());
    // Growing the vector moves the unique_ptrs, not the records, so pointers returned by earlier
    // calls stay valid while their entries remain.
    ProductionBuildingData* record = records.back().get();
    record->world_object_id = id;
    record->world_object_model_id = model;
    record->world_id = _worldID;
    record->sub_class = _productionBuildingSubClassName;
    record->capacity = capacity;
    record->is_launched = launched ? 1 : 0;
    record->finish_time = msFromNow(secondsLeft);
    return record;
}

void addGuildMember(const std::string& userId, const std::string& farmName) {
    auto member = std::make_unique<GuildMemberData>();
    member->user_id = userId;
    member->info.name = farmName;
    MQTTManager::getInstance()->getGuildData()->pushBackMemberData(std::move(member));
}

}  // namespace gallery
