/*
 * Puts fixed stock and a fixed set of orders in the game's managers once the transition is over,
 * then opens the truck order menu on them. The helper order() builds each mission complete, and
 * its ownership moves to the board on insertion. Stock and board are filled before tryOpen, and
 * the menu is looked up by name afterwards to choose a slot.
 */
#include "desktop/gallery/truck_order_sheet.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/server_time_manager.h"
#include "game/ui/trade/truck_order_menu.h"

namespace {

struct Line {
    const char* itemId;
    int quantity;
};

// The slot becomes both the mission's position and the end of its id, so slot 4 gives "gallery-4";
// callers insert the mission under the same number.
std::unique_ptr<TruckMission> order(int slot, const char* holder, int coin, int exp,
                                    const std::vector<Line>& lines) {
    auto mission = std::make_unique<TruckMission>();
    mission->mission_id = "gallery-" + std::to_string(slot);
    mission->position = slot;
    mission->mission_holder_model_id = holder;
    mission->reward_coin = coin;
    mission->reward_exp = exp;
    for (const Line& line : lines) {
        auto item = std::make_unique<TruckMissionItem>();
        item->item_id = line.itemId;
        item->quantity = line.quantity;
        mission->items.push_back(std::move(item));
    }
    return mission;
}

}  // namespace

void TruckOrderSheet::onEnterTransitionDidFinish() {
    FarmOverviewScene::onEnterTransitionDidFinish();
    StorageDataManager* storage = StorageDataManager::getInstance();
    // These amounts cover slot 1, which wants 2 of the 6 crop-01, but not slot 0, which wants 4
    // crop-02 and finds 1.
    storage->setItemQtyByID("crop-01", 6);
    storage->setItemQtyByID("rawproduct-01", 2);
    storage->setItemQtyByID("crop-02", 1);
    TruckOrderData* board = TruckOrderManager::getInstance()->getTruckOrderData();
    board->clear();
    board->insertTruckMission(
        0, order(0, "01", 142, 31,
                 {{"crop-01", 3}, {"rawproduct-01", 2}, {"crop-02", 4}, {"product-01-01", 1}}));
    board->insertTruckMission(1, order(1, "02", 60, 12, {{"crop-01", 2}}));
    board->insertTruckMission(2, order(2, "03", 95, 20, {{"rawproduct-01", 3}}));
    board->insertTruckMission(3, order(3, "04", 210, 45, {{"product-01-01", 2}, {"crop-03", 4}}));
    // Kept in a local because the end time has to be set before the board takes ownership.
    auto trashed = order(4, "05", 80, 15, {{"crop-02", 5}});
    // Four minutes and five seconds to wait.
    trashed->trash_end_timestamp =
        static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) + 245000;
    board->insertTruckMission(4, std::move(trashed));
    board->insertTruckMission(5, order(5, "06", 130, 28, {{"crop-04", 3}, {"crop-01", 6}}));
    // Slot 6 gets no order, so the numbers run to 8 with eight orders.
    board->insertTruckMission(7, order(7, "08", 55, 10, {{"crop-05", 2}}));
    board->insertTruckMission(8, order(8, "09", 170, 36, {{"rawproduct-02", 2}, {"crop-06", 3}}));
    TruckOrderMenu::tryOpen(false);
    // The trashed slot chosen, as a touch on it does: its instant refill.
    if (auto* menu = getChildByName<TruckOrderMenu*>(TruckOrderMenu::kNodeName))
        menu->setTaskDetailUI(4);
}
