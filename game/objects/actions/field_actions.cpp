/*
 * Sows and harvests a field while keeping two states in step: the crop on the FarmSlot and the job
 * queue of its record. plantCrop wants both free, then sets the crop, queues a job and takes the
 * seed. harvestField collects the ripe crop and empties the queue, but leaves the crop object on
 * the field for the caller to deal with.
 */
#include "game/objects/actions/field_actions.h"

#include <vector>

#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/actions/door_steps.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"

namespace player_actions {

ActionResult plantCrop(FarmSlot* field, const std::string& cropId) {
    ProductionBuildingData* record = field ? field->getProductionBuildingInfo() : nullptr;
    if (!record || !field->getIsBelongToPlayer())
        return ActionResult::refused("not a field of the player");
    if (field->getIsUsing() || !record->getProductions().empty())
        return ActionResult::refused("the field is in use");
    const std::vector<ActionResult::ItemCount> seed{{cropId, 1}};
    ActionResult stock = checkStock(seed);
    if (!stock) return stock;
    // The last step that can refuse, so it runs before the job and the seed: a crop that cannot be
    // sown costs nothing and queues nothing.
    if (!field->plantCrop(cropId)) return ActionResult::refused("no crop " + cropId + " to sow");
    const JobPlace place{record->sub_class, record->world_object_model_id, record->world_object_id,
                         record->world_id};
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    record->pushBackProduction(queueProductionJob(cropId, place, now));
    takeItems(seed);
    return ActionResult::done();
}

ActionResult harvestField(FarmSlot* field) {
    Crop* crop = field ? field->getCrop() : nullptr;
    if (!crop || !field->getIsBelongToPlayer() || !field->getIsUsing() || !crop->getIsReady())
        return ActionResult::refused("nothing ripe to harvest");
    ActionResult room = checkStoreRoom(crop->getCropID(), FarmSlot::kHarvestQuantity);
    if (!room) return room;
    ProductionBuildingData* record = field->getProductionBuildingInfo();
    // A ripe crop may have no record or no queued job. It is then collected under the crop's own
    // id, with a null job.
    const ProductionData* job =
        record && !record->getProductions().empty() ? record->getProductions().front() : nullptr;
    // Must run before the queue is emptied, because job points at the queue's front entry.
    collectProduct(job, job ? job->world_object_id : "", job ? job->item_id : crop->getCropID(),
                   FarmSlot::kHarvestQuantity);
    while (record && !record->getProductions().empty()) record->popFrontProuction();
    return ActionResult::done();
}

}  // namespace player_actions
