/*
 * Takes each truck order through its life: made or loaded into a board slot, filled from storage
 * or trashed, and paid out from the waiting place. A tick fills empty slots and clears trashed
 * orders whose wait has ended; the player's actions come in through the finish, collect and trash
 * methods. The board data owns the orders, so the methods borrow pointers and read what they need
 * before an order is moved or removed. init empties the slots, so setData has to come after it.
 */
#include "game/data/orders/truck_order_manager.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/data/orders/not_enough_res_menus.h"
#include "game/data/orders/order_random.h"
#include "game/data/orders/truck_order_farm_view.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/seams/player_processes.h"
#include "game/data/seams/tutorial_link.h"
#include "game/data/seams/ui_feedback.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/generated_id.h"
#include "game/data/static/record_list.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/time_util.h"
#include "game/net/server_action_manager.h"

namespace {

TruckOrderManager* standInInstance = nullptr;

// The customers of orders: "01" to "10".
constexpr int kHolderCount = 10;

int playerLevel() { return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER); }

// Milliseconds, the unit of trash_end_timestamp. The start and the end of a trash wait are both
// read here, so they follow one clock.
long long serverTime() {
    return static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
}

// Where the truck stands, in world space; the origin without a truck.
eng::Vec2 truckWorldPosition(const eng::Node* truck) {
    // A node's position is relative to its parent, so the parent does the conversion.
    if (!truck || !truck->getParent()) return eng::Vec2();
    return truck->getParent()->convertToWorldSpace(truck->getPosition());
}

}  // namespace

TruckOrderManager* TruckOrderManager::getInstance() {
    if (standInInstance) return standInInstance;
    static TruckOrderManager* instance = new TruckOrderManager();
    return instance;
}

void TruckOrderManager::replaceInstance(TruckOrderManager* standIn) { standInInstance = standIn; }

TruckOrderManager::TruckOrderManager() = default;

TruckOrderManager::~TruckOrderManager() = default;

void TruckOrderManager::init(const std::map<std::string, GameParameter>& gameParameters,
                             const StaticDataManager::ItemMap& itemStaticDatas) {
    // The old generator and orders go first, and the new generator is kept only once its own init
    // succeeds. A failure leaves _generator null, which update, canCreateOrders and
    // createTruckMission take as the sign to make nothing.
    _generator.reset();
    _data.clear();
    auto generator = std::make_unique<TruckOrderGenerator>();
    if (!generator->init(gameParameters, itemStaticDatas)) {
        eng::log("TruckOrderManager: the order generator did not start; no orders are made");
        return;
    }
    _generator = std::move(generator);
}

// Adds to the board without clearing it, so an order already in a slot wins over a loaded one. The
// callback returns the reason for refusing a record, or an empty string when it is accepted.
void TruckOrderManager::setData(const rapidjson::Value& missions) {
    if (!missions.IsObject()) {
        eng::log("TruckOrderManager: missions is not an object; ignored");
        return;
    }
    std::set<std::string> ids;
    RecordList::read(missions, "missions", [&](const rapidjson::Value& value) -> std::string {
        std::string why;
        std::unique_ptr<TruckMission> mission = TruckMission::fromJson(value, &why);
        if (!mission) return why;
        // Copied because the insertion below moves the order away, while the message after it
        // still needs both values.
        const std::string id = mission->mission_id;
        const int position = mission->position;
        // The id is noted before the position is checked, so a second record with it is refused
        // even when this one is then skipped for its slot. The set lasts for one call only.
        if (!ids.insert(id).second) return "mission " + id + " is listed twice";
        if (!TruckOrderData::isSlotInRange(position) &&
            position != TruckMission::WAIT_TO_COLLECT_POSITION) {
            return "mission " + id + " is for slot " + std::to_string(position) +
                   ", neither a board slot 0 to " + std::to_string(TruckOrderData::SLOT_COUNT - 1) +
                   " nor the waiting place " +
                   std::to_string(TruckMission::WAIT_TO_COLLECT_POSITION);
        }
        if (!_data.insertTruckMission(position, std::move(mission))) {
            return "mission " + id + " is for slot " + std::to_string(position) +
                   ", which is taken";
        }
        return "";
    });
}

void TruckOrderManager::update(float dt) {
    // Time also builds up while there is no generator, so the first update after a successful init
    // may tick at once. The reset drops any excess: at 2.3 s the extra 0.3 s is lost, and one long
    // frame gives one tick, not several.
    _updateTimer += dt;
    if (_updateTimer < UPDATE_INTERVAL || !_generator) return;
    _updateTimer = 0.0f;
    tryCreateOrder();
    updateBoardView();
}

// Goes over the whole board, not just the slots the level allows, and compares with storage
// afresh, so a change in stock shows at the next tick.
void TruckOrderManager::updateBoardView() const {
    TruckOrderFarmView& farm = truckOrderFarmView();
    for (int slot = 0; slot < TruckOrderData::SLOT_COUNT; ++slot) {
        const bool occupied = !_data.isEmptySlot(slot);
        farm.setTaskView(slot, occupied, occupied && checkReadyOrder(slot));
    }
}

bool TruckOrderManager::canCreateOrders(int level) const {
    return level >= FIRST_ORDER_LEVEL && _generator;
}

// Does one thing per slot, fill or delete, so a slot cleared here stays empty until the next pass.
// Slots at or above the level's allowance are not touched, and orders loaded into them stay.
void TruckOrderManager::tryCreateOrder() {
    const int level = playerLevel();
    if (!canCreateOrders(level)) return;
    const int allowed = StaticDataManager::getInstance()->getOrderAllowNum(level);
    for (int slot = 0; slot < allowed; ++slot) {
        TruckMission* mission = _data.getTruckMission(slot);
        if (!mission) {
            std::unique_ptr<TruckMission> created = createTruckMission(slot, level);
            // The slot stays empty for the next pass to try again, and the remaining slots still
            // get their turn.
            if (!created) continue;
            // Reported before the insertion, which moves the order out of created.
            reportNewMission(*created);
            _data.insertTruckMission(slot, std::move(created));
        } else if (mission->isTrashed() && serverTime() >= mission->trash_end_timestamp) {
            if (!_debug) {
                ServerActionManager::getInstance()->insertDeleteMissionAction(mission->mission_id);
            }
            _data.removeTruckMission(slot);
        }
    }
}

// Neither places nor reports the order; the caller does both. The generator supplies lines and
// rewards, and this method the identity: slot 3 gives an id ending in "_3", customer 7 becomes
// "07" and customer 10 stays "10".
std::unique_ptr<TruckMission> TruckOrderManager::createTruckMission(int slot, int level) {
    if (!TruckOrderData::isSlotInRange(slot)) {
        eng::log("TruckOrderManager: no order for slot %d outside the board", slot);
        return nullptr;
    }
    if (!_generator) return nullptr;
    std::unique_ptr<TruckMission> mission = _generator->getRandomTruckMission(level);
    if (!mission) return nullptr;
    mission->mission_id = newGeneratedId() + "_" + std::to_string(slot);
    mission->position = slot;
    const int holder = OrderRandom::uniformBelow(kHolderCount) + 1;
    mission->mission_holder_model_id = (holder < 10 ? "0" : "") + std::to_string(holder);
    mission->trash_end_timestamp = 0;
    mission->level_when_create = level;
    mission->world_id = account_user_id + "-farm";
    mission->reward_ticket = "";
    return mission;
}

void TruckOrderManager::reportNewMission(const TruckMission& mission) const {
    if (_debug) return;
    std::vector<MissionItemAction> items;
    for (const auto& line : mission.items) {
        items.push_back({line->item_id, line->quantity, line->reward_coin, line->reward_exp});
    }
    ServerActionManager::getInstance()->insertCreateMissionAction(
        mission.mission_holder_model_id, mission.mission_id, mission.world_id,
        mission.reward_ticket, mission.reward_exp, mission.reward_coin, mission.position, items);
}

bool TruckOrderManager::checkReadyOrder(int slot) const {
    return checkReadyOrder(_data.getTruckMission(slot));
}

// Compares each line with the full stock on its own, which is exact while the lines name different
// items, as generated orders do. An order without lines counts as ready.
bool TruckOrderManager::checkReadyOrder(const TruckMission* mission) const {
    if (!mission) return false;
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const auto& line : mission->items) {
        if (storage->getItemQtyByID(line->item_id) < line->quantity) return false;
    }
    return true;
}

// Every refusal comes before the first change, so a refused delivery costs no goods. Stock is
// tested last, so the menu for missing items opens only when nothing else stands in the way.
bool TruckOrderManager::tryFinishOrder(int slot) {
    TruckMission* mission = _data.getTruckMission(slot);
    if (!mission || mission->isTrashed()) return false;
    // There is one waiting place: a second delivery would overwrite the
    // reward still waiting there.
    if (_data.getWaitToCollectMission()) {
        eng::log("TruckOrderManager: collect the waiting order before filling slot %d", slot);
        return false;
    }
    TruckOrderFarmView& farm = truckOrderFarmView();
    // The truck carries one order at a time: while it is on the road (the
    // tutorial's arrival included) the goods stay in storage.
    if (farm.isTruckMoving()) {
        eng::log("TruckOrderManager: the truck is on the road; slot %d waits", slot);
        return false;
    }
    if (!checkReadyOrder(mission)) {
        callNotEnoughResMenu(slot);
        return false;
    }
    farm.tryCallTruckSendGood();
    eng::Node* truckNode = farm.truckNode();
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (size_t i = 0; i < mission->items.size(); ++i) {
        const TruckMissionItem& line = *mission->items[i];
        uiFeedback().dropItem(line.item_id, line.quantity, 0.5f, static_cast<float>(i) * 0.3f,
                              truckNode);
        // Relies on the stock check above, as the full quantity is taken without another look: a
        // line for 12 adds -12.
        storage->addItemQtyByID(line.item_id, -line.quantity);
    }
    if (!_debug) {
        // Has to precede finishTruckMission, which takes the order out of the slot that mission
        // was borrowed from.
        ServerActionManager::getInstance()->insertSubmitMissionAction(mission->mission_id,
                                                                      account_user_id);
    }
    _data.finishTruckMission(slot);
    TutorialLink& tutorials = tutorialLink();
    if (tutorials.isTutorialExist(kTutorialKey)) {
        tutorials.sendMessageToTutorialListener(kTutorialKey, "sent");
    }
    AchievementManager::getInstance()->increaseAchievementCount(AchievementManager::TRUNK_DELIVERY,
                                                                1);
    return true;
}

// Lists shortfalls only: 12 asked with 5 in stock is entered as 7, and a line fully in stock is
// left out. When nothing is short the menu still opens, with an empty list.
void TruckOrderManager::callNotEnoughResMenu(int slot) {
    const TruckMission* mission = _data.getTruckMission(slot);
    if (!mission) return;
    std::vector<ConsumeItem> missing;
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const auto& line : mission->items) {
        const int stock = storage->getItemQtyByID(line->item_id);
        if (stock < line->quantity) missing.emplace_back(line->item_id, line->quantity - stock);
    }
    notEnoughResMenus().openForTruckOrder(slot, missing, truckOrderFarmView().truckNode());
}

// Removes the waiting order last, because its id is needed for the server action. Until it is
// gone, tryFinishOrder refuses further deliveries.
bool TruckOrderManager::tryCollectOrder() {
    TruckMission* mission = _data.getWaitToCollectMission();
    if (!mission) return false;
    const int coin = mission->reward_coin;
    const int exp = mission->reward_exp;
    StorageDataManager::getInstance()->addCoin(coin);
    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER, exp);
    if (!_debug) {
        ServerActionManager::getInstance()->insertCollectMissionAction(mission->mission_id,
                                                                       account_user_id, coin, exp);
    }
    // Runs after addExp, so that the experience just paid counts towards the level.
    playerProcesses().levelUpProcess();
    const eng::Vec2 start = truckWorldPosition(truckOrderFarmView().truckNode());
    UiFeedback& feedback = uiFeedback();
    feedback.getCoin("+" + std::to_string(coin), 0.8f, 0.0f, start);
    feedback.getExp("+" + std::to_string(exp), 0.5f, 0.5f, start);
    _data.collectWaitToCollectMission();
    return true;
}

bool TruckOrderManager::trashOrder(int slot) {
    TruckMission* mission = _data.getTruckMission(slot);
    if (!mission || mission->isTrashed()) return false;
    const long long now = serverTime();
    const int seconds = StaticDataManager::getInstance()->getTrashOrderDuration(playerLevel());
    // Widened before the multiplication, so a long wait cannot overflow an int; 1800 s adds
    // 1,800,000 ms. The action below carries the start of the wait, not its end.
    mission->trash_end_timestamp = now + static_cast<long long>(seconds) * 1000;
    if (!_debug) {
        ServerActionManager::getInstance()->insertTrashMissionAction(
            mission->mission_id, TimeUtil::converTimeToServerTimestamp(now, 8));
    }
    return true;
}

// Works however much of the wait remains. Whether orders can be made is checked first, so a
// trashed order is not thrown away at a level without orders or without a generator.
bool TruckOrderManager::instantTrashOrder(int slot) {
    TruckMission* mission = _data.getTruckMission(slot);
    const int level = playerLevel();
    if (!mission || !mission->isTrashed() || !canCreateOrders(level)) return false;
    if (!_debug) {
        ServerActionManager::getInstance()->insertInstantTrashMissionAction(newGeneratedId(),
                                                                            mission->mission_id);
    }
    _data.removeTruckMission(slot);
    std::unique_ptr<TruckMission> created = createTruckMission(slot, level);
    // A failed draw still ends in true, because the trashed order is gone; tryCreateOrder tries
    // the empty slot again on a later pass.
    if (created) {
        reportNewMission(*created);
        _data.insertTruckMission(slot, std::move(created));
    }
    return true;
}
