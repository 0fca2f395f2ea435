/*
 * Supplies the steps that player actions are built from, mostly as pairs of a check and an act:
 * checkStock goes before takeItems, and checkStoreRoom before collectProduct. The checks return an
 * ActionResult that the action can pass on as its own refusal. The acting steps return no result
 * and do not repeat the check, so the order is up to the caller. queueProductionJob creates a job
 * but puts it in no queue; the caller must do that with the pointer it gets.
 */
#include "game/objects/actions/door_steps.h"

#include <utility>

#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/utils.h"

namespace player_actions {

ProductionData* queueProductionJob(const std::string& itemId, const JobPlace& place,
                                   int64_t startMs) {
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration(itemId);
    auto* job = new ProductionData();
    job->production_id = Utils::generateUUID();
    job->item_id = itemId;
    job->world_object_id = place.worldObjectId;
    job->world_id = place.worldId;
    job->duration = duration;
    // Seconds become milliseconds, widened before the multiplication because a 32-bit product
    // would overflow above 2,147,483 seconds, about 24 days. A start of 1,000,000 with a duration
    // of 120 gives 1,120,000.
    job->finish_time = startMs + static_cast<int64_t>(duration) * 1000;
    if (!_debug) {
        ServerActionManager::getInstance()->insertProduceAction(
            job->production_id, place.subClass, place.modelId, place.worldObjectId, itemId,
            place.worldId, account_user_id);
    }
    return job;
}

ActionResult checkStoreRoom(const std::string& itemId, int n) {
    if (StorageDataManager::getInstance()->tryAddItemQtyByID(itemId, n))
        return ActionResult::done();
    return ActionResult::refused(ActionResult::kNotEnoughCapacity);
}

void collectProduct(const ProductionData* job, const std::string& worldObjectId,
                    const std::string& itemId, int quantity) {
    if (job) {
        Utils::harvestItemProcess(job->production_id, worldObjectId, itemId, quantity);
    } else {
        Utils::harvestItemProcess(itemId, quantity);
    }
}

ActionResult checkStock(const std::vector<ActionResult::ItemCount>& items) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    std::vector<ActionResult::ItemCount> missing;
    for (const ActionResult::ItemCount& item : items) {
        const int stock = storage->getItemQtyByID(item.itemId);
        // Notes the shortfall, not the full need: 5 wanted with 3 in stock gives 2. The loop
        // carries on after a shortage, so the caller learns of every short item at once.
        if (stock < item.quantity) missing.push_back({item.itemId, item.quantity - stock});
    }
    if (missing.empty()) return ActionResult::done();
    return ActionResult::shortOf(std::move(missing));
}

void takeItems(const std::vector<ActionResult::ItemCount>& items) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const ActionResult::ItemCount& item : items)
        storage->addItemQtyByID(item.itemId, -item.quantity);
}

}  // namespace player_actions
