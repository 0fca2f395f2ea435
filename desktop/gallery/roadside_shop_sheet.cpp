/*
 * Fills the player's roadside shop with sample orders and opens its menu, with a further popup on
 * request. The orders go into the shared SaleOrderManager before the menu opens. _popup then
 * decides whether to stop there, edit an offer or sell from the empty box.
 */
#include "desktop/gallery/roadside_shop_sheet.h"

#include <memory>
#include <string>

#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/ui/trade/roadside_shop_item.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/ui/trade/sell_edit_popup_menu.h"
#include "game/ui/trade/sell_popup_menu.h"

namespace {

// Builds an order of the player's own account. An empty buyer leaves the goods on offer, a filled
// one marks them sold, and an advertEnd of 0 means no advert.
std::unique_ptr<SaleOrder> order(int position, const std::string& itemId, int quantity, int price,
                                 const std::string& buyer, long long advertEnd) {
    auto made = std::make_unique<SaleOrder>();
    made->market_transition_id = "gallery-order-" + std::to_string(position);
    made->position = position;
    made->item_id = itemId;
    made->quantity = quantity;
    made->price = price;
    made->seller_user_id = account_user_id;
    made->buyer_user_id = buyer;
    made->advertise_end_timestamp = advertEnd;
    return made;
}

}  // namespace

void RoadsideShopSheet::onEnterTransitionDidFinish() {
    FarmOverviewScene::onEnterTransitionDidFinish();
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    sales->getShop(PlayerRoadSideShopData::PLAYER)
        ->init(account_user_id + "-market-1", 4, account_user_id);
    // The advert's end is counted from the server clock, so it lies ahead whenever the scene is
    // opened.
    const long long now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    sales->insertItem(PlayerRoadSideShopData::PLAYER, 0,
                      order(0, "crop-01", 5, 10, "", now + 3600LL * 1000));
    sales->insertItem(PlayerRoadSideShopData::PLAYER, 1, order(1, "crop-02", 10, 30, "pal", 0));
    sales->insertItem(PlayerRoadSideShopData::PLAYER, 2, order(2, "rawproduct-01", 4, 12, "", 0));
    RoadsideShopMenu* shop = RoadsideShopMenu::tryOpen(PlayerRoadSideShopData::PLAYER);
    if (!shop || _popup == Popup::None) return;
    if (_popup == Popup::SellEdit) {
        // Box 2 holds the order with neither a buyer nor an advert.
        if (RoadsideShopItem* box = shop->boxAt(2)) SellEditPopupMenu::tryOpen(box);
        return;
    }
    StorageDataManager* storage = StorageDataManager::getInstance();
    // The stock is set before the sell popup opens, so these amounts are there when it lists its
    // goods.
    storage->setSiloItemQtyByID("crop-01", 24);
    storage->setSiloItemQtyByID("crop-02", 7);
    storage->setSiloItemQtyByID("crop-03", 1);
    // Orders fill positions 0 to 2, so box 3 is the empty one. If it is missing, no popup is
    // opened and nothing is selected.
    RoadsideShopItem* box = shop->boxAt(3);
    SellPopupMenu* popup = box ? SellPopupMenu::tryOpen(box) : nullptr;
    // The popup entered the running scene and listed its goods: chosen as a
    // tap on a cell does.
    if (popup) popup->selectItem("crop-01");
}
