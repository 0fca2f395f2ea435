#pragma once

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order.h"

// A farm the player can step through in the roadside shop.
class VisibleShopData {
public:
    std::string user_id;
    std::string name;
    int level = 0;
};

// The roadside markets: the player's own, the visited friend's and the
// built-in character's daily store. Carries out the player's sales and
// purchases, reports them to the server as broker commands (nothing in the
// offline demo mode) and applies the server's transaction messages. Also
// keeps the list of farms whose markets the player can step through.
//
// Shop types are PlayerRoadSideShopData::RoadSideShopType; any other type
// selects no market: reads give nothing and changes do nothing.
class SaleOrderManager {
public:
    using Slots = RoadSideShopData::Slots;

    static SaleOrderManager* getInstance();
    virtual ~SaleOrderManager() = default;
    SaleOrderManager(const SaleOrderManager&) = delete;
    SaleOrderManager& operator=(const SaleOrderManager&) = delete;

    // A market response {"data":{"capacity","market_id","user_id","slots"}}:
    // the market is made anew and each order goes to its position. An order
    // for a position outside the capacity, or for one an earlier order took,
    // is logged and skipped.
    void setData(int shopType, const rapidjson::Value& value);

    const Slots& getItems(int shopType);
    void insertItem(int shopType, int position, std::unique_ptr<SaleOrder> order);
    void eraseItem(int shopType, int position);
    int getNumOfSlot(int shopType);
    void addNumOfSlot(int shopType, int n);
    RoadSideShopData* getShop(int shopType) { return _shops.getShop(shopType); }

    // Puts the player's new order in the slot, optionally advertised (a free
    // advert starts the free-advert cooldown). Taking the goods from storage
    // and charging a paid advert are the caller's.
    void addNewOrder(int shopType, int position, const std::string& itemId, int quantity, int price,
                     bool withAdvert, bool paidAdvert);
    // Buys the slot's order. From the friend's market the purchase completes
    // when the server answers (the game stays frozen until then); from the
    // daily store at once. False for an empty slot; true at once in the
    // offline demo mode.
    bool buyOrder(int shopType, int position, const std::string& buyerId);
    // Removes the slot's order (the goods are not touched).
    void dropOrder(int shopType, int position);
    // Pays the slot's price to the player and empties the slot.
    void collectOrder(int shopType, int position);
    // Advertises the slot's order; false for an empty slot.
    bool createAdv(int shopType, int position, bool paidAdvert);
    bool isOrderSold(int shopType, int position);
    // False for an empty slot; true without an advert or once it has ended.
    bool isAdvExpired(int shopType, int position);

    // The server's transaction messages, each with the order it carries.
    void handleMQTTSaleOrderComplete(std::unique_ptr<SaleOrder> order);
    void handleMQTTSaleOrderPublish(std::unique_ptr<SaleOrder> order);
    void handleMQTTSaleOrderDelete(std::unique_ptr<SaleOrder> order);
    void handleMQTTSaleOrderError();

    // The built-in character and every followed friend, by level; the
    // current index becomes -1.
    void initAvailableShopList();
    const std::vector<VisibleShopData*>& getSortedList() const { return _sortedShops; }
    int getCurIndex() const { return _curIndex; }
    void setCurIndex(int index) { _curIndex = index; }
    // Stepping wraps around at both ends.
    int getPrevIndex() const;
    int getNextIndex() const;
    static bool sortByUserLevelAsc(const VisibleShopData* a, const VisibleShopData* b);

protected:
    SaleOrderManager();
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests start from empty markets and can watch the commands.
    static void replaceInstance(SaleOrderManager* standIn);

    // The broker commands of trading, queued behind the player's actions.
    virtual void postTransaction(const SaleOrder& order);
    virtual void postTransactionAd(const std::string& transactionId, bool paidAdvert);
    virtual void completeTransaction(const std::string& transactionId);
    virtual void deleteTransaction(const std::string& transactionId);
    virtual void collectTransaction(const std::string& transactionId);

private:
    SaleOrder* orderAt(int shopType, int position);
    // Whether the order is in the market of the friend being visited.
    bool isVisitedFriendSeller(const SaleOrder& order);
    // Sets the advert end and, for a free advert, the player's cooldown.
    static void startAdvert(SaleOrder* order, bool paidAdvert);
    // The goods of a purchase into storage, paid from the coins.
    static void receivePurchase(const SaleOrder& order);

    PlayerRoadSideShopData _shops;
    std::map<std::string, std::unique_ptr<VisibleShopData>> _visibleShops;
    std::vector<VisibleShopData*> _sortedShops;
    int _curIndex = -1;
    // Transactions whose purchase by the player has been applied, so that a
    // repeated completion pays and delivers nothing twice.
    std::set<std::string> _appliedPurchases;
};
