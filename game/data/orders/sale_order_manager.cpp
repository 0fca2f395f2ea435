/*
 * Runs the trading in the roadside markets and keeps the list of farms the player can step
 * through. Selling, advertising, dropping and collecting change the market at once and, unless
 * _debug is set, queue a command for the server. Buying from a friend works differently: buyOrder
 * only sends the command and freezes the game, and handleMQTTSaleOrderComplete or
 * handleMQTTSaleOrderError ends the wait later. Completion and publish messages reach the shown
 * markets through updateSaleOrderFromServer. The shops own the orders, so a pointer from orderAt
 * must not be used after its slot is erased.
 */
#include "game/data/orders/sale_order_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/player/json_to_data_utils.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/seams/player_processes.h"
#include "game/data/seams/ui_feedback.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/generated_id.h"
#include "game/data/static/json_access.h"
#include "game/data/static/record_list.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/time_util.h"
#include "game/net/server_action_manager.h"

namespace {

SaleOrderManager* standInInstance = nullptr;

constexpr const char kMarketSuffix[] = "-market-1";

long long serverTime() {
    return static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
}

}  // namespace

SaleOrderManager* SaleOrderManager::getInstance() {
    if (standInInstance) return standInInstance;
    static SaleOrderManager* instance = new SaleOrderManager();
    return instance;
}

void SaleOrderManager::replaceInstance(SaleOrderManager* standIn) { standInInstance = standIn; }

SaleOrderManager::SaleOrderManager() {
    // In the demo mode the player's market gets its id, owner and starting capacity here, without
    // waiting for a response to go through setData.
    if (_debug) {
        _shops.getShop(PlayerRoadSideShopData::PLAYER)
            ->init(account_user_id + kMarketSuffix, RoadSideShopData::RESERVED_SLOTS,
                   account_user_id);
    }
}

void SaleOrderManager::setData(int shopType, const rapidjson::Value& value) {
    RoadSideShopData* shop = getShop(shopType);
    if (!shop) return;
    const rapidjson::Value* data = JsonAccess::getObject(value, "data");
    if (!data) {
        eng::log("Market response without data; market %d unchanged", shopType);
        return;
    }
    // Must run before the slots are read, because the range check below uses the new capacity. If
    // the response has no slots array, the market keeps this capacity and receives no orders.
    shop->init(JsonAccess::getString(*data, "market_id"), JsonAccess::getInt(*data, "capacity"),
               JsonAccess::getString(*data, "user_id"));
    const rapidjson::Value* slots = JsonAccess::getArray(*data, "slots");
    if (!slots) return;
    // For each element the callback returns the reason it was skipped, or an empty string once the
    // order is placed, so one bad order does not stop the others.
    RecordList::read(*slots, "market slots", [shop](const rapidjson::Value& element) {
        if (!element.IsObject()) return std::string("not an object");
        std::unique_ptr<SaleOrder> order(JsonToDataUtils::toSaleOrderData(element));
        const int position = order->position;
        const std::string what =
            "sale order " + order->market_transition_id + " for slot " + std::to_string(position);
        if (position < 0 || position >= shop->getCapcity()) {
            return what + " is outside the market's " + std::to_string(shop->getCapcity()) +
                   " slots";
        }
        if (shop->getSaleOrder(position)) return what + ", which is taken";
        shop->insertSaleOrder(position, std::move(order));
        return std::string();
    });
}

const SaleOrderManager::Slots& SaleOrderManager::getItems(int shopType) {
    // The method returns a reference, so an unknown shop type needs an empty list that outlives
    // the call.
    static const Slots noSlots;
    RoadSideShopData* shop = getShop(shopType);
    return shop ? shop->getSaleOrders() : noSlots;
}

void SaleOrderManager::insertItem(int shopType, int position, std::unique_ptr<SaleOrder> order) {
    if (RoadSideShopData* shop = getShop(shopType))
        shop->insertSaleOrder(position, std::move(order));
}

void SaleOrderManager::eraseItem(int shopType, int position) {
    if (RoadSideShopData* shop = getShop(shopType)) shop->deleteSaleOrder(position);
}

int SaleOrderManager::getNumOfSlot(int shopType) {
    RoadSideShopData* shop = getShop(shopType);
    return shop ? shop->getCapcity() : 0;
}

void SaleOrderManager::addNumOfSlot(int shopType, int n) {
    RoadSideShopData* shop = getShop(shopType);
    if (!shop) return;
    // Slots can only be added here: an n of zero or less leaves the capacity as it is.
    for (int i = 0; i < n; ++i) shop->addOneSlot();
}

SaleOrder* SaleOrderManager::orderAt(int shopType, int position) {
    RoadSideShopData* shop = getShop(shopType);
    return shop ? shop->getSaleOrder(position) : nullptr;
}

void SaleOrderManager::startAdvert(SaleOrder* order, bool paidAdvert) {
    const long long now = serverTime();
    // _advTimer counts seconds while the timestamps are milliseconds: a timer of 3600 ends the
    // advert at now + 3600000. The cast comes before the multiplication so that the product is
    // worked out in 64 bits.
    order->advertise_end_timestamp = now + static_cast<long long>(_advTimer) * 1000;
    if (!paidAdvert) {
        UserDataManager::getInstance()->setLatestFreeAdEndTime(
            UserDataManager::PLAYER, now + static_cast<long long>(_freeAdvTimer) * 1000);
    }
}

// Fills the order completely, hands it to the shop and only then queues the commands. A position
// outside the capacity is logged and nothing is created or sent.
void SaleOrderManager::addNewOrder(int shopType, int position, const std::string& itemId,
                                   int quantity, int price, bool withAdvert, bool paidAdvert) {
    RoadSideShopData* shop = getShop(shopType);
    if (!shop || position < 0 || position >= shop->getCapcity()) {
        eng::log("No slot %d in market %d for a new order", position, shopType);
        return;
    }
    auto order = std::make_unique<SaleOrder>();
    // The id is made on the client, so the advert command below and later delete or collect
    // commands can name this sale without waiting for a server reply.
    order->market_transition_id = newGeneratedId();
    order->quantity = quantity;
    order->price = price;
    order->create_time = TimeUtil::converTimeToServerTimestamp(serverTime(), 8);
    if (withAdvert) startAdvert(order.get(), paidAdvert);
    order->market_id = account_user_id + kMarketSuffix;
    order->position = position;
    order->item_id = itemId;
    order->seller_user_id = account_user_id;
    order->buyer_user_id = "";
    // Moving the unique_ptr leaves the order at the same address, so this pointer still serves the
    // commands below while the shop holds the order.
    const SaleOrder* placed = order.get();
    shop->insertSaleOrder(position, std::move(order));
    if (_debug) return;
    // The sale is queued ahead of its advert, since the advert command refers to the sale by id
    // alone.
    postTransaction(*placed);
    if (withAdvert) postTransactionAd(placed->market_transition_id, paidAdvert);
}

bool SaleOrderManager::createAdv(int shopType, int position, bool paidAdvert) {
    SaleOrder* order = orderAt(shopType, position);
    if (!order) return false;
    startAdvert(order, paidAdvert);
    if (!_debug) postTransactionAd(order->market_transition_id, paidAdvert);
    return true;
}

bool SaleOrderManager::buyOrder(int shopType, int position, const std::string& buyerId) {
    SaleOrder* order = orderAt(shopType, position);
    if (!order) return false;
    if (_debug) return true;
    if (shopType == PlayerRoadSideShopData::FRIEND) {
        // No coins or goods move yet. They change in handleMQTTSaleOrderComplete, once the server
        // confirms that this player got the order.
        completeTransaction(order->market_transition_id);
        playerProcesses().freezeGame(false, true);
    } else if (shopType == PlayerRoadSideShopData::NPC) {
        ServerActionManager::getInstance()->insertConsumeDailyStoreAction(position);
        // The order stays in its slot after the purchase. A non-empty buyer id is what makes
        // isOrderSold report it as sold.
        order->buyer_user_id = buyerId;
        receivePurchase(*order);
    }
    return true;
}

// Shared by the daily store and confirmed friend purchases. The price covers the whole quantity
// and is not multiplied: 5 items at price 40 change the coins by -40 and add 5 to storage.
void SaleOrderManager::receivePurchase(const SaleOrder& order) {
    playerProcesses().changeCoinProcess(-order.price);
    StorageDataManager::getInstance()->addItemQtyByID(order.item_id, order.quantity);
    uiFeedback().showRoadsideShopPurchase(order.position, order.item_id, order.quantity);
}

void SaleOrderManager::dropOrder(int shopType, int position) {
    const SaleOrder* order = orderAt(shopType, position);
    if (!order) return;
    if (!_debug) deleteTransaction(order->market_transition_id);
    // Erasing comes last because order points into the shop and its transaction id is needed for
    // the command above.
    eraseItem(shopType, position);
}

void SaleOrderManager::collectOrder(int shopType, int position) {
    const SaleOrder* order = orderAt(shopType, position);
    if (!order) return;
    // Price and transaction id are both read before eraseItem, after which order may no longer be
    // used.
    StorageDataManager::getInstance()->addCoin(order->price);
    if (!_debug) collectTransaction(order->market_transition_id);
    eraseItem(shopType, position);
}

bool SaleOrderManager::isOrderSold(int shopType, int position) {
    const SaleOrder* order = orderAt(shopType, position);
    return order && !order->buyer_user_id.empty();
}

bool SaleOrderManager::isAdvExpired(int shopType, int position) {
    const SaleOrder* order = orderAt(shopType, position);
    if (!order) return false;
    if (order->advertise_end_timestamp == 0) return true;
    // The comparison is strict, so an advert still counts as running in the exact millisecond it
    // ends.
    return order->advertise_end_timestamp < serverTime();
}

bool SaleOrderManager::isVisitedFriendSeller(const SaleOrder& order) {
    const std::string& friendId = getShop(PlayerRoadSideShopData::FRIEND)->getMarketUserId();
    // While no friend is visited the id is empty, and the first test keeps an order without a
    // seller id from matching it.
    return !friendId.empty() && order.seller_user_id == friendId;
}

// Sorts a completion by its parties: the player's own sale only updates the player's market, while
// another seller's order updates the visited market if it belongs there and is then applied as a
// purchase if the player is the buyer. An order can do both of the latter.
void SaleOrderManager::handleMQTTSaleOrderComplete(std::unique_ptr<SaleOrder> order) {
    if (!order) return;
    RoadSideShopData* friendShop = getShop(PlayerRoadSideShopData::FRIEND);
    if (order->seller_user_id == account_user_id) {
        // Read before the call, because arguments may be evaluated in any order and
        // std::move(order) could empty the pointer first.
        const int position = order->position;
        getShop(PlayerRoadSideShopData::PLAYER)
            ->updateSaleOrderFromServer(position, std::move(order));
        return;
    }
    // The market update may keep the order, so the purchase reads a copy.
    SaleOrder purchase;
    // SaleOrder holds a unique_ptr and cannot be copied whole, so just the fields needed further
    // down are taken over.
    purchase.market_transition_id = order->market_transition_id;
    purchase.position = order->position;
    purchase.item_id = order->item_id;
    purchase.quantity = order->quantity;
    purchase.price = order->price;
    purchase.buyer_user_id = order->buyer_user_id;
    if (isVisitedFriendSeller(*order)) {
        friendShop->updateSaleOrderFromServer(purchase.position, std::move(order));
    }
    if (purchase.buyer_user_id != account_user_id) return;
    // insert() reports false in second when the id is already in the set. The first completion
    // records the id, pays, delivers and ends the freeze; a second one with the same id stops
    // here.
    if (!_appliedPurchases.insert(purchase.market_transition_id).second) {
        eng::log("Purchase %s already applied; repeated completion ignored",
                 purchase.market_transition_id.c_str());
        return;
    }
    receivePurchase(purchase);
    playerProcesses().freezeGame(true, false);
}

// The player's own orders are skipped because addNewOrder has already put them in the market;
// orders from sellers other than the visited friend have no market on show.
void SaleOrderManager::handleMQTTSaleOrderPublish(std::unique_ptr<SaleOrder> order) {
    if (!order || order->seller_user_id == account_user_id || !isVisitedFriendSeller(*order)) {
        return;
    }
    const int position = order->position;
    getShop(PlayerRoadSideShopData::FRIEND)->updateSaleOrderFromServer(position, std::move(order));
}

void SaleOrderManager::handleMQTTSaleOrderDelete(std::unique_ptr<SaleOrder> order) {
    // The player's own deletions are already applied; a deletion in the
    // visited friend's market leaves the shown market as it is.
    if (!order || order->seller_user_id == account_user_id) return;
    if (isVisitedFriendSeller(*order)) {
        eng::log("Order %s deleted from the visited market", order->market_transition_id.c_str());
    }
}

void SaleOrderManager::handleMQTTSaleOrderError() {
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    uiFeedback().popupTextOfKey("warning.itemHasSold",
                                eng::Vec2(window.width / 2, window.height / 2));
    // Ends the freeze that buyOrder began; since a friend purchase charges nothing up front, there
    // is nothing to give back.
    playerProcesses().freezeGame(true, false);
}

void SaleOrderManager::initAvailableShopList() {
    _visibleShops.clear();
    auto add = [this](const std::string& userId, const std::string& name, int level) {
        // The first entry for a user id stays, so the built-in character, added first, cannot be
        // replaced by a followed friend with the same id.
        if (_visibleShops.count(userId)) return;
        auto shop = std::make_unique<VisibleShopData>();
        shop->user_id = userId;
        shop->name = name;
        shop->level = level;
        _visibleShops[userId] = std::move(shop);
    };
    add(_randyUserID, _randyName, _randyLevel);
    for (const FriendData* followed : FriendDataManager::getInstance()->getFollowedBys()) {
        add(followed->user_id, followed->name, followed->user_level);
    }
    _sortedShops.clear();
    // These are plain pointers into _visibleShops, so the sorted list must be rebuilt whenever the
    // map is cleared.
    for (const auto& entry : _visibleShops) _sortedShops.push_back(entry.second.get());
    // The map supplies the farms in user id order and the stable sort keeps it among equal levels:
    // "a" at 7, "b" at 3 and "c" at 7 become b, a, c.
    std::stable_sort(_sortedShops.begin(), _sortedShops.end(), sortByUserLevelAsc);
    _curIndex = -1;
}

bool SaleOrderManager::sortByUserLevelAsc(const VisibleShopData* a, const VisibleShopData* b) {
    return a->level < b->level;
}

// With 4 farms, index 0 steps back to 3. The starting index of -1 also leads to 3, while
// getNextIndex turns it into 0.
int SaleOrderManager::getPrevIndex() const {
    const int previous = _curIndex - 1;
    return previous < 0 ? static_cast<int>(_sortedShops.size()) - 1 : previous;
}

int SaleOrderManager::getNextIndex() const {
    const int next = _curIndex + 1;
    return next >= static_cast<int>(_sortedShops.size()) ? 0 : next;
}

// The commands go out through the broker link once it publishes trading
// commands; until then they are written nowhere.
void SaleOrderManager::postTransaction(const SaleOrder& order) {
    ServerActionManager::getInstance()->insertMQTTPostTransactionAction(&order);
}

void SaleOrderManager::postTransactionAd(const std::string& transactionId, bool paidAdvert) {
    ServerActionManager::getInstance()->insertMQTTPostTransactionAdAction(transactionId,
                                                                          paidAdvert ? 1 : 0);
}

// Sends the player's own user id, looked up at this moment; the buyerId given to buyOrder is not
// part of the command.
void SaleOrderManager::completeTransaction(const std::string& transactionId) {
    ServerActionManager::getInstance()->insertMQTTCompleteTransactionAction(
        transactionId, UserDataManager::getInstance()->getUserID(UserDataManager::PLAYER));
}

void SaleOrderManager::deleteTransaction(const std::string& transactionId) {
    ServerActionManager::getInstance()->insertMQTTDeleteTransactionAction(transactionId);
}

void SaleOrderManager::collectTransaction(const std::string& transactionId) {
    ServerActionManager::getInstance()->insertMQTTCollectTransactionAction(transactionId);
}
