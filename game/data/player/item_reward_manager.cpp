/*
 * Gathers experience, draws for an item drop and carries the drop out. The next item and its rate
 * live in UserDataManager: the listeners write them when an answer arrives, the draw reads them,
 * and a drop blanks them until the next answer. The gathered experience is kept in memory and
 * reaches the stored settings through saveData().
 */
#include "game/data/player/item_reward_manager.h"

#include <cstdint>
#include <cstdlib>

#include "engine/resources/user_default.h"
#include "engine/scene/node.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/seams/ui_feedback.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"

namespace {

// Registered by address with the sending queue, so they are static objects that outlive any single
// manager.
IRMDropItemActionListener dropItemListener;
IRMLevelUpActionListener levelUpListener;

void storeNextDrop(const rapidjson::Value& element) {
    UserDataManager::getInstance()->setNextDropItemData(
        UserDataManager::PLAYER, JsonAccess::getString(element, "next_drop_item"),
        JsonAccess::getDouble(element, "drop_convertion_rate"));
}

}  // namespace

void IRMDropItemActionListener::onActionResponse(int, const rapidjson::Value& element) {
    storeNextDrop(element);
}

void IRMLevelUpActionListener::onActionResponse(int, const rapidjson::Value& element) {
    storeNextDrop(element);
}

ItemRewardManager* ItemRewardManager::getInstance() {
    static ItemRewardManager* instance = new ItemRewardManager();
    return instance;
}

ItemRewardManager::ItemRewardManager()
    : _accExp(eng::UserDefault::getInstance()->getIntegerForKey(ACC_EXP_KEY, 0)) {
    SendActionManager* queue = SendActionManager::getInstance();
    queue->setActionResponseListener("drop-item", &dropItemListener);
    queue->setActionResponseListener("level-up", &levelUpListener);
}

std::string ItemRewardManager::tryGetItemRewardByExp(int exp) {
    _accExp = JsonAccess::clampToInt(static_cast<int64_t>(_accExp) + exp);
    const float draw = static_cast<float>(lrand48() % 1000) / 1000.0f;
    UserDataManager* users = UserDataManager::getInstance();
    if (static_cast<float>(_accExp) * users->getNextDropConvertionRate(UserDataManager::PLAYER) >
        draw) {
        return users->getNextDropItemId(UserDataManager::PLAYER);
    }
    return "";
}

void ItemRewardManager::tryGetItemReward(int exp, eng::Node* sourceNode) {
    const std::string itemId = tryGetItemRewardByExp(exp);
    if (itemId.empty()) return;

    StorageDataManager* storage = StorageDataManager::getInstance();
    storage->pushItemCollecting(itemId);
    uiFeedback().callGoToStorageMenu(StaticDataManager::getItemStorageType(itemId));
    storage->addItemQtyByID(itemId, 1);
    // The node's position (its anchor) in world space.
    const eng::Vec2 start =
        sourceNode ? sourceNode->convertToWorldSpaceAR(eng::Vec2::ZERO) : eng::Vec2::ZERO;
    uiFeedback().getItem(itemId, "+1", 0.5f, 0.4f, start);
    if (!_debug) ServerActionManager::getInstance()->insertDropItemAction();

    // Blanking the item and its rate keeps the same drop from being paid twice while the answer is
    // awaited. Experience earned in that time counts toward the next drop, as the sum restarts at
    // 0 here.
    UserDataManager::getInstance()->setNextDropItemData(UserDataManager::PLAYER, "", 0.0);
    _accExp = 0;
}

void ItemRewardManager::saveData() const {
    eng::UserDefault::getInstance()->setIntegerForKey(ACC_EXP_KEY, _accExp);
}
