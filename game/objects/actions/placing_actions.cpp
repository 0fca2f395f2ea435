#include "game/objects/actions/placing_actions.h"

#include <vector>

#include "game/data/player/achievement_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/door_steps.h"
#include "game/objects/ranch.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"

namespace player_actions {

namespace {

// What the next one costs: coins, diamonds and items from storage (the
// tickets some decorations are sold for).
struct Price {
    int coins = 0;
    int diamonds = 0;
    std::vector<ActionResult::ItemCount> items;
};

// The level's allowance and the price of the next one of the model, both
// in the player's purse; refused with the reason otherwise.
ActionResult affordNext(const std::string& modelId, Price* price) {
    StaticDataManager* staticData = StaticDataManager::getInstance();
    StorageDataManager* storage = StorageDataManager::getInstance();
    const int owned = WorldObjectManager::getInstance()->getNumOfObject(modelId);
    const int level = UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
    if (owned >= staticData->getMaxWorldObjectNum(modelId, level))
        return ActionResult::refused("no more " + modelId + " at level " + std::to_string(level));
    *price = Price{};
    for (const CostInfo& cost : staticData->getWorldObjectConstructCost(modelId, owned)) {
        if (cost.item_id == "coin") {
            price->coins += cost.amount;
        } else if (cost.item_id == "premium-coin") {
            price->diamonds += cost.amount;
        } else if (cost.amount > 0) {
            price->items.push_back({cost.item_id, cost.amount});
        }
    }
    if (storage->getCoin() < price->coins)
        return ActionResult::refused(ActionResult::kNotEnoughCoin);
    if (storage->getPremiumCoin() < price->diamonds)
        return ActionResult::refused("not enough diamonds to pay for " + modelId);
    return checkStock(price->items);
}

void pay(const Price& price) {
    if (price.coins) Utils::changeCoinProcess(-price.coins);
    if (price.diamonds) Utils::changePremiumCoinProcess(-price.diamonds);
    takeItems(price.items);
}

// A new object of the model set on the tile of the map, occupying it; its
// record comes after. Refused (nothing on the map) when the tile is used.
ActionResult putOnTile(const WorldObjectManager::Creator& creator, const std::string& modelId,
                       const eng::Vec2& tile, GameObject** put) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    GameObject* object = creator();
    if (!object) return ActionResult::refused(modelId + " could not be made");
    if (object->checkGridIsUsed(tile)) return ActionResult::refused("the tile is used or blocked");
    object->addToMap(world->getMap(), world->getMapLayer(), tile, true);
    object->setIsReady(true);
    world->getMapRoot()->addChild(object);
    world->getWorldObjectList().pushBack(object);
    *put = object;
    return ActionResult::done();
}

// The creator of the model, or null when the world cannot build it now.
const WorldObjectManager::Creator* creatorOf(const std::string& modelId) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    const auto& creators = world->getWorldObjectClassMap();
    const auto creator = creators.find(modelId);
    if (creator == creators.end() || !world->getMapRoot() || !world->getMapLayer()) return nullptr;
    return &creator->second;
}

}  // namespace

ActionResult buyAndPlace(const std::string& modelId, const eng::Vec2& tile, GameObject** placed) {
    const WorldObjectManager::Creator* creator = creatorOf(modelId);
    if (!creator) return ActionResult::refused("nothing to build " + modelId + " with");
    Price price;
    ActionResult affordable = affordNext(modelId, &price);
    if (!affordable) return affordable;
    GameObject* object = nullptr;
    ActionResult put = putOnTile(*creator, modelId, tile, &object);
    if (!put) return put;
    object->createNewInstance();
    pay(price);
    // Fields are not machines; every other production building counts
    // toward the machine achievement.
    if (modelId.find("productionbuilding-") != std::string::npos &&
        modelId != "productionbuilding-farm") {
        AchievementManager::getInstance()->increaseAchievementCount(AchievementManager::GET_MACHINE,
                                                                    1);
    }
    if (placed) *placed = object;
    return ActionResult::done();
}

ActionResult placeFromStore(const std::string& modelId, const eng::Vec2& tile,
                            GameObject** placed) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    if (world->getNumOfDecorationInStore(modelId) < 1)
        return ActionResult::refused("no " + modelId + " waits in the store");
    const WorldObjectManager::Creator* creator = creatorOf(modelId);
    if (!creator) return ActionResult::refused("nothing to build " + modelId + " with");
    GameObject* object = nullptr;
    ActionResult put = putOnTile(*creator, modelId, tile, &object);
    if (!put) return put;
    // Taken out only once the tile took the decoration: a refused drop
    // leaves the store as it was.
    object->createNewInstanceFromStore(world->getDecorationFromStore(modelId));
    if (placed) *placed = object;
    return ActionResult::done();
}

ActionResult buyAnimal(Ranch* ranch) {
    if (!ranch) return ActionResult::refused("no pen to drop the animal on");
    Price price;
    ActionResult affordable = affordNext(ranch->getRanchAnimalID(), &price);
    if (!affordable) return affordable;
    // The pen counts the animal it makes, so the price is read first.
    if (!ranch->addAnimals(true)) return ActionResult::refused("the pen has no room");
    pay(price);
    return ActionResult::done();
}

void queueTurn(const WorldObjectData& record, int rotated) {
    if (_debug) return;
    ServerActionManager::getInstance()->insertRotateAction(record.world_object_id, record.sub_class,
                                                           rotated);
}

}  // namespace player_actions
