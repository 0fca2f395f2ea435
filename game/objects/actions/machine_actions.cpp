/*
 * Runs a machine's production queue: jobs join at the back, the front one can be finished for
 * diamonds, and completed products are collected. The queue is also a timeline in which each job
 * starts when the one before it ends, so adding a job reads the last finish time and finishing the
 * front one re-times the rest. A product reaches storage straight from finishMachineJobNow or, if
 * there was no room, later from the machine's completed list through collectMachineProduct.
 */
#include "game/objects/actions/machine_actions.h"

#include <vector>

#include "engine/core/log.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/door_steps.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/machine.h"
#include "game/world/world_object_manager.h"

namespace player_actions {

ActionResult startMachineJob(Machine* machine, const std::string& itemId) {
    ProductionBuildingData* record = machine ? machine->getProductionBuildingInfo() : nullptr;
    if (!record) return ActionResult::refused("no machine record");
    const auto& queue = record->getProductions();
    if (static_cast<int>(queue.size()) >= record->capacity)
        return ActionResult::refused("the queue is full");
    std::vector<ActionResult::ItemCount> ingredients;
    for (const Ingredient& ingredient :
         StaticDataManager::getInstance()->getItemIngredients(itemId))
        ingredients.push_back({ingredient.item_id, ingredient.quantity});
    ActionResult stock = checkStock(ingredients);
    if (!stock) return stock;
    takeItems(ingredients);
    // An idle machine starts at server time, a busy one when its last job ends: if that is 60,000,
    // a 30-second job finishes at 90,000.
    const int64_t start =
        queue.empty() ? static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime())
                      : queue.back()->finish_time;
    const JobPlace place{record->sub_class, record->world_object_model_id, record->world_object_id,
                         record->world_id};
    record->pushBackProduction(queueProductionJob(itemId, place, start));
    return ActionResult::done();
}

ActionResult finishMachineJobNow(Machine* machine, ProductionData* finished, int* spent) {
    ProductionBuildingData* record = machine ? machine->getProductionBuildingInfo() : nullptr;
    if (!record || record->getProductions().empty())
        return ActionResult::refused("no job to finish");
    ProductionData* front = record->getProductions().front();
    HelpRequestData* help = record->getHelpRequestData();
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    // Has to be worked out before finishJobNow, which sets help->completed to now when this job is
    // the request's last; the test against now would then fail and the help would stay on the
    // machine.
    const bool helpEnds = help && help->completed > now && !help->production_ids.empty() &&
                          help->production_ids.back() == front->production_id;
    ActionResult paid = finishJobNow(front, record->world_object_id, spent, help);
    if (!paid) return paid;
    if (helpEnds) machine->removeHelp();
    // A copy, because the front entry leaves the queue just below while its fields are still
    // needed for the re-timing, the reward and the tray.
    const ProductionData job = *front;
    if (finished) *finished = job;
    record->popFrontProuction();
    // Rebuilds the timeline from the new finish time and the static durations, not from the old
    // finish times. If the front job ends at 100,000, followers of 60 and 30 seconds end at
    // 160,000 and 190,000.
    int64_t previous = job.finish_time;
    for (ProductionData* next : record->getProductions()) {
        const int duration =
            StaticDataManager::getInstance()->getItemProduceDuration(next->item_id);
        next->finish_time = previous + static_cast<int64_t>(duration) * 1000;
        previous = next->finish_time;
    }
    const int quantity = WorldObjectManager::getInstance()->getNumOfReward(job.item_id);
    // A full store is no refusal here, since the diamonds are already spent; the product goes to
    // the machine's completed list instead.
    if (checkStoreRoom(job.item_id, quantity)) {
        collectProduct(&job, record->world_object_id, job.item_id, quantity);
        machine->getItemAction(job.item_id);
    } else {
        ProductionData tray = job;
        machine->addCompletedItem(&tray);
        machine->refreshItemCompletedMenu();
    }
    return ActionResult::done();
}

ActionResult collectMachineProduct(Machine* machine) {
    if (!machine || machine->getCompletedItemList().empty())
        return ActionResult::refused("nothing completed to collect");
    const std::vector<ProductionData*>& completed = machine->getCompletedItemList();
    // The item is read but not removed. Until the machine takes it off the list, another call
    // would collect the same product again.
    const ProductionData* item = completed.back();
    const int quantity = WorldObjectManager::getInstance()->getNumOfReward(item->item_id);
    ActionResult room = checkStoreRoom(item->item_id, quantity);
    if (!room) return room;
    eng::trace("list size %d, itemid %s", static_cast<int>(completed.size()),
               item->item_id.c_str());
    collectProduct(item, machine->getName(), item->item_id, quantity);
    return ActionResult::done();
}

}  // namespace player_actions
