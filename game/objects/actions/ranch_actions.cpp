/*
 * Feeds the animals of a pen and brings in what they produce. Feeding uses up one feed item,
 * queues a production job and hangs it on the animal's producer record. Collecting only checks and
 * switches the animal to its harvest state; takeAnimalProduct does the storing and clears the job,
 * which leaves the record free for the next feeding.
 */
#include "game/objects/actions/ranch_actions.h"

#include <vector>

#include "game/data/player/achievement_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/actions/door_steps.h"
#include "game/objects/ranch.h"
#include "game/objects/ranch_animal.h"
#include "game/objects/ranch_animal_state.h"

namespace player_actions {

namespace {

// States are compared by address, so this matches only the shared state object itself, not an
// equal copy.
bool isIn(const RanchAnimal* animal, const State<RanchAnimal>& state) {
    return &animal->getAI()->getCurrentState() == &state;
}

// Null means the product counts toward no achievement, and the caller then skips the count.
const char* collectAchievementOf(const std::string& productId) {
    if (productId == "rawproduct-01") return AchievementManager::COLLECT_EGG;
    if (productId == "rawproduct-02") return AchievementManager::COLLECT_MILK;
    if (productId == "rawproduct-03") return AchievementManager::COLLECT_BACON;
    return nullptr;
}

}  // namespace

ActionResult feedAnimal(Ranch* ranch, RanchAnimal* animal, const std::string& feedId) {
    // The Eat test stops a second call from spending another feed on an animal that still reads as
    // starving.
    if (!ranch || !animal || !animal->getProducerInfo() || !animal->getIsStarve() ||
        isIn(animal, RanchAnimalState::Eat))
        return ActionResult::refused("the animal is not hungry");
    const std::vector<ActionResult::ItemCount> feed{{feedId, 1}};
    ActionResult stock = checkStock(feed);
    if (!stock) return stock;
    takeItems(feed);
    const JobPlace place{_producerClassName, ranch->getWorldObjectModelID(), animal->getName(),
                         _worldID};
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    animal->getProducerInfo()->setProduction(queueProductionJob(animal->getProdID(), place, now));
    ranch->feedAnimal(animal);
    return ActionResult::done();
}

ActionResult collectAnimal(Ranch* ranch, RanchAnimal* animal) {
    if (!ranch || !animal || !animal->getIsFinish() || isIn(animal, RanchAnimalState::Harvest))
        return ActionResult::refused("nothing to collect from the animal");
    // Room is checked before the state changes, because entering the harvest state already stores
    // the product.
    ActionResult room = checkStoreRoom(animal->getProdID(), 1);
    if (!room) return room;
    animal->getAI()->changeState(RanchAnimalState::Harvest);
    return ActionResult::done();
}

void takeAnimalProduct(RanchAnimal* animal) {
    const std::string product = animal->getProdID();
    ProducerData* record = animal->getProducerInfo();
    // Without a job the product is still stored, under an empty object id and the animal's own
    // product id.
    const ProductionData* job = record ? record->getProductionData() : nullptr;
    collectProduct(job, job ? job->world_object_id : "", job ? job->item_id : product, 1);
    if (const char* achievement = collectAchievementOf(product))
        AchievementManager::getInstance()->increaseAchievementCount(achievement, 1);
    // Cleared last: job points at the record's production and is read above.
    if (record) record->setProduction(nullptr);
}

}  // namespace player_actions
