#pragma once

#include <rapidjson/document.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/static/item_data.h"

class StorageBuildingData;

// The player's stock: the silo (crops and plants), the barn (every other
// item) and the other store, which holds the currencies "coin" and
// "premium-coin" and the tickets. Visited worlds have no stock.
//
// "try" operations test whether a change would fit and change nothing;
// "add" and "set" operations change and test nothing, so callers test
// first. Operations that take an id without a store find it with
// StaticDataManager::getItemStorageType. Store values other than
// ItemData::StorageType select no store: reads give 0 and tests false.
class StorageDataManager {
public:
    using Store = std::map<std::string, std::unique_ptr<ItemData>>;

    static StorageDataManager* getInstance();
    virtual ~StorageDataManager() = default;
    StorageDataManager(const StorageDataManager&) = delete;
    StorageDataManager& operator=(const StorageDataManager&) = delete;

    // Quantities; 0 for an absent line.
    int getItemQtyByID(int type, const std::string& itemId) const;
    int getItemQtyByID(const std::string& itemId) const;
    int getSiloItemQtyByID(const std::string& itemId) const;
    int getBarnItemQtyByID(const std::string& itemId) const;
    int getOtherItemQtyByID(const std::string& itemId) const;
    int getCoin() const;
    virtual int getPremiumCoin() const;
    // The sum of every quantity in the store.
    int getNumOfItem(int type) const;
    // A line with quantity 0 counts.
    bool isItemExists(int type, const std::string& itemId) const;
    // The store's lines (still owned by the store), largest quantity first;
    // with skipEmpty, lines at 0 or below are left out.
    std::vector<ItemData*> getSortedList(int type, bool skipEmpty) const;
    static bool sortByQtyDesc(const ItemData* a, const ItemData* b);
    // An empty map for a bad store value.
    const Store& getItems(int type) const;

    // Whether adding n (signed) fits. Silo and barn test the whole store's
    // total against the building's capacity (0 <= total + n <= capacity), so
    // taking away more of one item than there is can pass: callers taking
    // items compare with getItemQtyByID first. Before the building's record
    // is registered there is no capacity and the answer is false. The other
    // store tests the line itself: it must exist and stay within
    // 0..._maxItemCapacity.
    bool tryAddItemQtyByID(int type, const std::string& itemId, int n) const;
    bool tryAddItemQtyByID(const std::string& itemId, int n) const;
    // Whether the currency line exists and stays at 0 or above.
    bool tryAddCoin(int n) const;
    bool tryAddPremiumCoin(int n) const;

    // An existing line gets n added (true), even below 0; an absent one is
    // made when n >= 1 (true), otherwise nothing happens (false). Quantities
    // saturate at the int range instead of wrapping.
    bool addItemQtyByID(int type, const std::string& itemId, int n);
    bool addItemQtyByID(const std::string& itemId, int n);
    bool addSiloItemQtyByID(const std::string& itemId, int n);
    bool addBarnItemQtyByID(const std::string& itemId, int n);
    bool addOtherItemQtyByID(const std::string& itemId, int n);
    // An existing line gets quantity n (true); an absent one is made when
    // n >= 1 (true), otherwise false.
    bool setItemQtyByID(int type, const std::string& itemId, int n);
    bool setItemQtyByID(const std::string& itemId, int n);
    bool setSiloItemQtyByID(const std::string& itemId, int n);
    bool setBarnItemQtyByID(const std::string& itemId, int n);
    bool setOtherItemQtyByID(const std::string& itemId, int n);
    // n is added to the currency line (true); a missing line is made with
    // max(n, 0) (false).
    bool addCoin(int n);
    virtual bool addPremiumCoin(int n);

    // A line of max(n, 0), put in with insertItem.
    void createNewItemData(int type, const std::string& itemId, int n);
    void createNewItemData(const std::string& itemId, int n);
    // Puts the line into the store of its storage type; a store that has the
    // id already gets the quantity added to its line instead. A line of a bad
    // storage type is dropped.
    void insertItem(std::unique_ptr<ItemData> item);
    void eraseItem(int type, const std::string& itemId);

    // Empties the three stores and the flying-icon list.
    void init();
    // The login refill from the user response's "stocks" (item id -> quantity
    // as decimal text): empties everything, sorts each line into its store,
    // then makes the currency lines from the player's record. Currency lines
    // in the stocks are skipped: the record holds the currencies.
    void setStocks(const rapidjson::Value& stocks);
    // The fixed stock of the offline demo mode, with the currencies from the
    // player's record. Sets the lines it names, so running it twice changes
    // nothing.
    void setData();

    // The barn's and the silo's records (not owned); their capacity is the
    // store's capacity, so setting it changes the record itself. Without a
    // record the capacity reads 0 and setting it does nothing.
    void setBarnInfo(StorageBuildingData* record) { _barnInfo = record; }
    StorageBuildingData* getBarnInfo() const { return _barnInfo; }
    void setSiloInfo(StorageBuildingData* record) { _siloInfo = record; }
    StorageBuildingData* getSiloInfo() const { return _siloInfo; }
    int getBarnInfoCapacity() const;
    void setBarnInfoCapacity(int capacity);
    int getSiloInfoCapacity() const;
    void setSiloInfoCapacity(int capacity);

    // Item icons on their way to storage, one entry per icon; the storage
    // fill bar closes when the list is empty. Popping an empty list does
    // nothing.
    void pushItemCollecting(const std::string& itemId);
    void popItemCollecting();
    const std::list<std::string>& getItemsCollecting() const { return _itemsCollecting; }

protected:
    StorageDataManager();
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(StorageDataManager* standIn);

private:
    Store* storeOf(int type);
    const Store* storeOf(int type) const;
    ItemData* findLine(int type, const std::string& itemId) const;
    bool storeFits(int type, const StorageBuildingData* record, int n) const;
    bool addCurrency(const char* currencyId, int n);
    // Makes or overwrites the line with exactly n.
    void putLine(int type, const std::string& itemId, int n);

    Store _silo;
    Store _barn;
    Store _other;
    std::list<std::string> _itemsCollecting;
    StorageBuildingData* _barnInfo = nullptr;
    StorageBuildingData* _siloInfo = nullptr;
};
