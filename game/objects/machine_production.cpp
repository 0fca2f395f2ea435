// The machine's production queue: jobs finishing against the server clock,
// the completed products and their collection into storage.
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/item_reward_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/machine_actions.h"
#include "game/objects/actions/refusal_popup.h"
#include "game/objects/machine.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/world/world_object_manager.h"

namespace {

int64_t now() { return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()); }

}  // namespace

// Stores a copy, because checkCurProduction removes the original from the queue right after.
// _completed owns the items and _completedView lists the same ones as plain pointers, which stay
// valid when the vector grows since each item has its own allocation.
void Machine::addCompletedItem(ProductionData* job) {
    if (!job) return;
    _completed.push_back(std::make_unique<ProductionData>(*job));
    _completedView.push_back(_completed.back().get());
}

// Finishes at most one job per call, so two overdue jobs need two calls. On another player's world
// nothing is completed.
void Machine::checkCurProduction() {
    if (!isOnPlayersWorld()) return;
    const auto& queue = _info->getProductions();
    if (queue.empty() || now() < queue.front()->finish_time) return;
    ProductionData* done = queue.front();
    eng::trace("complete job finishTime %lld", static_cast<long long>(done->finish_time));
    addCompletedItem(done);
    refreshItemCompletedMenu();
    HelpRequestData* help = _info->getHelpRequestData();
    // Help ends with the last job the request listed, not with the first to finish. The pop comes
    // after this test because done points at the queue's front entry.
    if (_isAskingForHelp && help && !help->production_ids.empty() &&
        help->production_ids.back() == done->production_id) {
        help->completed = now();
        eng::trace("checkCurProduction removeHelp");
        removeHelp();
    }
    _info->popFrontProuction();
}

// The action is asked first, and the product leaves the machine only if it succeeds. On a refusal
// the product stays, the reason pops up and the click menu opens.
void Machine::collectNewestItem() {
    const ActionResult collected = player_actions::collectMachineProduct(this);
    if (collected) {
        pickUpCompletedItem();
        return;
    }
    player_actions::popupRefusal(collected, this);
    callOnClickMenu();
}

// Takes from the back, so the newest product goes first. The id is copied because the pops destroy
// its item, and the view is popped before its owner so that it holds no dangling pointer.
bool Machine::pickUpCompletedItem() {
    if (_completedView.empty()) return false;
    const std::string itemId = _completedView.back()->item_id;
    getItemAction(itemId);
    _completedView.pop_back();
    _completed.pop_back();
    refreshItemCompletedMenu();
    SoundManager::getInstance()->playMachineCollectProductTapOnEffect();
    return true;
}

// The effects need scene coordinates, so the position is converted through the parent; with no
// parent it is used as it stands.
void Machine::getItemAction(const std::string& itemId) {
    const eng::Vec2 world =
        getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        UIAction::getItemLightingEffect(scene, world);
    }
    const int n = WorldObjectManager::getInstance()->getNumOfReward(itemId);
    UIAction::getItem(itemId, "+" + std::to_string(n), 0.5f, 0.0f, world);
    const int exp = StaticDataManager::getInstance()->getItemExp(itemId);
    UIAction::getExp("+" + std::to_string(exp), 0.5f, 0.2f, world);
    ItemRewardManager::getInstance()->tryGetItemReward(exp, this);
}
