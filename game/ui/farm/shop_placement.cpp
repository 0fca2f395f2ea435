#include "game/ui/farm/shop_placement.h"

#include <vector>

#include "game/data/static_data.h"
#include "game/data/static_data_manager.h"
#include "game/data/storage_data_manager.h"
#include "game/data/user_data_manager.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"

namespace shop_placement {

namespace {

GameObject* refuse(std::string* refusal, const std::string& why) {
    *refusal = why;
    return nullptr;
}

}  // namespace

GameObject* buyAndPlace(const std::string& modelId, const eng::Vec2& tile, std::string* refusal) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    StaticDataManager* staticData = StaticDataManager::getInstance();
    StorageDataManager* storage = StorageDataManager::getInstance();
    const auto& creators = world->getWorldObjectClassMap();
    const auto creator = creators.find(modelId);
    if (creator == creators.end() || !world->getMapRoot() || !world->getMapLayer())
        return refuse(refusal, "nothing to build " + modelId + " with");
    const int owned = world->getNumOfObject(modelId);
    const int level = UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
    if (owned >= staticData->getMaxWorldObjectNum(modelId, level))
        return refuse(refusal, "no more " + modelId + " at level " + std::to_string(level));
    int coins = 0;
    int diamonds = 0;
    for (const CostInfo& cost : staticData->getWorldObjectConstructCost(modelId, owned)) {
        if (cost.item_id == "coin") {
            coins += cost.amount;
        } else if (cost.item_id == "premium-coin") {
            diamonds += cost.amount;
        } else {
            return refuse(refusal, modelId + " is not sold for coins or diamonds");
        }
    }
    if (storage->getCoin() < coins || storage->getPremiumCoin() < diamonds)
        return refuse(refusal, "not enough to pay for " + modelId);
    GameObject* object = creator->second();
    if (!object) return refuse(refusal, modelId + " could not be made");
    if (object->checkGridIsUsed(tile)) return refuse(refusal, "the tile is used or blocked");
    object->addToMap(world->getMap(), world->getMapLayer(), tile, true);
    object->setIsReady(true);
    world->getMapRoot()->addChild(object);
    world->getWorldObjectList().pushBack(object);
    object->createNewInstance();
    if (coins) Utils::changeCoinProcess(-coins);
    if (diamonds) Utils::changePremiumCoinProcess(-diamonds);
    return object;
}

}  // namespace shop_placement
