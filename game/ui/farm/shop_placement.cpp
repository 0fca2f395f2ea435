#include "game/ui/farm/shop_placement.h"

#include <vector>

#include "game/data/static_data.h"
#include "game/data/static_data_manager.h"
#include "game/data/storage_data_manager.h"
#include "game/data/user_data_manager.h"
#include "game/objects/ranch.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"

namespace shop_placement {

namespace {

GameObject* refuse(std::string* refusal, const std::string& why) {
    *refusal = why;
    return nullptr;
}

bool refused(std::string* refusal, const std::string& why) {
    *refusal = why;
    return false;
}

// The level's allowance and the price of the next one of the model, both
// in the player's purse; false with the reason in refusal otherwise.
bool affordNext(const std::string& modelId, int* coins, int* diamonds, std::string* refusal) {
    StaticDataManager* staticData = StaticDataManager::getInstance();
    StorageDataManager* storage = StorageDataManager::getInstance();
    const int owned = WorldObjectManager::getInstance()->getNumOfObject(modelId);
    const int level = UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
    if (owned >= staticData->getMaxWorldObjectNum(modelId, level))
        return refused(refusal, "no more " + modelId + " at level " + std::to_string(level));
    *coins = 0;
    *diamonds = 0;
    for (const CostInfo& cost : staticData->getWorldObjectConstructCost(modelId, owned)) {
        if (cost.item_id == "coin") {
            *coins += cost.amount;
        } else if (cost.item_id == "premium-coin") {
            *diamonds += cost.amount;
        } else {
            return refused(refusal, modelId + " is not sold for coins or diamonds");
        }
    }
    if (storage->getCoin() < *coins || storage->getPremiumCoin() < *diamonds)
        return refused(refusal, "not enough to pay for " + modelId);
    return true;
}

void pay(int coins, int diamonds) {
    if (coins) Utils::changeCoinProcess(-coins);
    if (diamonds) Utils::changePremiumCoinProcess(-diamonds);
}

}  // namespace

GameObject* buyAndPlace(const std::string& modelId, const eng::Vec2& tile, std::string* refusal) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    const auto& creators = world->getWorldObjectClassMap();
    const auto creator = creators.find(modelId);
    if (creator == creators.end() || !world->getMapRoot() || !world->getMapLayer())
        return refuse(refusal, "nothing to build " + modelId + " with");
    int coins = 0;
    int diamonds = 0;
    if (!affordNext(modelId, &coins, &diamonds, refusal)) return nullptr;
    GameObject* object = creator->second();
    if (!object) return refuse(refusal, modelId + " could not be made");
    if (object->checkGridIsUsed(tile)) return refuse(refusal, "the tile is used or blocked");
    object->addToMap(world->getMap(), world->getMapLayer(), tile, true);
    object->setIsReady(true);
    world->getMapRoot()->addChild(object);
    world->getWorldObjectList().pushBack(object);
    object->createNewInstance();
    pay(coins, diamonds);
    return object;
}

bool buyAnimal(Ranch* ranch, std::string* refusal) {
    if (!ranch) return refused(refusal, "no pen to drop the animal on");
    const std::string animal = ranch->getRanchAnimalID();
    int coins = 0;
    int diamonds = 0;
    if (!affordNext(animal, &coins, &diamonds, refusal)) return false;
    // The pen counts the animal it makes, so the price is read first.
    if (!ranch->addAnimals(true)) return refused(refusal, "the pen has no room");
    pay(coins, diamonds);
    return true;
}

}  // namespace shop_placement
