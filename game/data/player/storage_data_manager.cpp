/*
 * Keeps the player's stock in three maps, silo, barn and other, each from item id to an owned line
 * with a quantity. Calls without a store type look it up in the static data and go on to the typed
 * version. The tryAdd methods answer whether a change fits and alter nothing; the add and set
 * methods carry a change out without asking, so callers test first where limits matter. Coins and
 * diamonds are ordinary lines of the other store, seeded from the user record by setStocks() or
 * setData().
 */
#include "game/data/player/storage_data_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/static_data_manager.h"

namespace {

StorageDataManager* standInInstance = nullptr;

const char kCoin[] = "coin";
const char kPremiumCoin[] = "premium-coin";

// Adds in 64 bits, where two ints can't overflow, and then clamps: 2147483640 + 10 gives
// 2147483647 instead of wrapping to a negative stock.
int saturatingAdd(int a, int b) {
    return JsonAccess::clampToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

struct DemoLine {
    int type;
    const char* itemId;
    int quantity;
};

// Lines with quantity 0 are meant to be there: putLine() creates them too, so isItemExists() is
// true for them while getSortedList() can skip them.
const DemoLine kDemoStock[] = {
    {ItemData::SILO, "crop-01", 2},       {ItemData::SILO, "crop-02", 2},
    {ItemData::SILO, "crop-03", 0},       {ItemData::SILO, "crop-04", 0},
    {ItemData::SILO, "crop-05", 0},       {ItemData::SILO, "crop-06", 0},
    {ItemData::BARN, "supply-01-a", 1},   {ItemData::BARN, "supply-01-b", 1},
    {ItemData::BARN, "supply-01-c", 1},   {ItemData::BARN, "supply-02-a", 1},
    {ItemData::BARN, "supply-02-b", 1},   {ItemData::BARN, "supply-02-c", 1},
    {ItemData::BARN, "feed-01", 10},      {ItemData::BARN, "feed-02", 5},
    {ItemData::BARN, "rawproduct-01", 8}, {ItemData::BARN, "parts-a-01", 3},
    {ItemData::BARN, "parts-a-02", 4},    {ItemData::BARN, "parts-a-03", 5},
    {ItemData::BARN, "parts-b-01", 1},    {ItemData::BARN, "parts-b-02", 2},
    {ItemData::BARN, "parts-b-03", 3},
};

}  // namespace

StorageDataManager* StorageDataManager::getInstance() {
    if (standInInstance) return standInInstance;
    static StorageDataManager* instance = new StorageDataManager();
    return instance;
}

// Null brings the real instance back, with the state it had before.
void StorageDataManager::replaceInstance(StorageDataManager* standIn) { standInInstance = standIn; }

StorageDataManager::StorageDataManager() {
    if (_debug) {
        init();
        setData();
    }
}

// Shares the switch of the const version. Casting the const away is allowed because this overload
// is called on a non-const manager.
StorageDataManager::Store* StorageDataManager::storeOf(int type) {
    return const_cast<Store*>(static_cast<const StorageDataManager*>(this)->storeOf(type));
}

// Null for any other type is how an item without a store is recognised; callers test for it before
// they use the map.
const StorageDataManager::Store* StorageDataManager::storeOf(int type) const {
    switch (type) {
        case ItemData::SILO:
            return &_silo;
        case ItemData::BARN:
            return &_barn;
        case ItemData::OTHER:
            return &_other;
        default:
            return nullptr;
    }
}

// The pointer stays owned by the store and ends when the line is erased or the stores are cleared.
// It is writable although the method is const, which addCurrency() relies on.
ItemData* StorageDataManager::findLine(int type, const std::string& itemId) const {
    const Store* store = storeOf(type);
    if (!store) return nullptr;
    auto found = store->find(itemId);
    return found == store->end() ? nullptr : found->second.get();
}

// Returns 0 for an unknown store, a missing line and an empty line alike; isItemExists() tells the
// last one apart.
int StorageDataManager::getItemQtyByID(int type, const std::string& itemId) const {
    const ItemData* line = findLine(type, itemId);
    return line ? line->quantity : 0;
}

int StorageDataManager::getItemQtyByID(const std::string& itemId) const {
    return getItemQtyByID(StaticDataManager::getItemStorageType(itemId), itemId);
}

int StorageDataManager::getSiloItemQtyByID(const std::string& itemId) const {
    return getItemQtyByID(ItemData::SILO, itemId);
}

int StorageDataManager::getBarnItemQtyByID(const std::string& itemId) const {
    return getItemQtyByID(ItemData::BARN, itemId);
}

int StorageDataManager::getOtherItemQtyByID(const std::string& itemId) const {
    return getItemQtyByID(ItemData::OTHER, itemId);
}

int StorageDataManager::getCoin() const { return getOtherItemQtyByID(kCoin); }

int StorageDataManager::getPremiumCoin() const { return getOtherItemQtyByID(kPremiumCoin); }

// Sums quantities, not lines: 8 of one item and 3 of another count as 11. The 64-bit total keeps
// many large lines from overflowing before the clamp.
int StorageDataManager::getNumOfItem(int type) const {
    const Store* store = storeOf(type);
    if (!store) return 0;
    int64_t total = 0;
    for (const auto& entry : *store) total += entry.second->quantity;
    return JsonAccess::clampToInt(total);
}

bool StorageDataManager::isItemExists(int type, const std::string& itemId) const {
    return findLine(type, itemId) != nullptr;
}

// Must stay a strict comparison: std::sort requires that equal elements don't compare as less than
// each other, so >= would be undefined behaviour.
bool StorageDataManager::sortByQtyDesc(const ItemData* a, const ItemData* b) {
    return a->quantity > b->quantity;
}

// The vector is the caller's, the lines in it remain the store's. Lines of equal quantity come in
// no particular order, as std::sort isn't stable.
std::vector<ItemData*> StorageDataManager::getSortedList(int type, bool skipEmpty) const {
    std::vector<ItemData*> lines;
    const Store* store = storeOf(type);
    if (!store) return lines;
    for (const auto& entry : *store) {
        if (skipEmpty && entry.second->quantity <= 0) continue;
        lines.push_back(entry.second.get());
    }
    std::sort(lines.begin(), lines.end(), sortByQtyDesc);
    return lines;
}

// A reference has to be returned even for an unknown type, so a shared empty map stands for it.
const StorageDataManager::Store& StorageDataManager::getItems(int type) const {
    static const Store noStore;
    const Store* store = storeOf(type);
    return store ? *store : noStore;
}

// The limit is on the whole store, not on one item. At capacity 50 with 45 units in store, n = 5
// gives 50 and fits, n = 6 gives 51 and doesn't. A negative n asks whether that many can be taken
// out of the store's total. Without a building record nothing fits.
bool StorageDataManager::storeFits(int type, const StorageBuildingData* record, int n) const {
    if (!record) return false;
    const int64_t total = static_cast<int64_t>(getNumOfItem(type)) + n;
    return total >= 0 && total <= record->capacity;
}

bool StorageDataManager::tryAddItemQtyByID(int type, const std::string& itemId, int n) const {
    switch (type) {
        case ItemData::SILO:
            return storeFits(type, _siloInfo, n);
        case ItemData::BARN:
            return storeFits(type, _barnInfo, n);
        // The other store has no building, so the limit applies to the single line, and the line
        // must exist already. Silo and barn ignore the item id and look at the total.
        case ItemData::OTHER: {
            const ItemData* line = findLine(type, itemId);
            if (!line) return false;
            const int64_t after = static_cast<int64_t>(line->quantity) + n;
            return after >= 0 && after <= _maxItemCapacity;
        }
        default:
            return false;
    }
}

bool StorageDataManager::tryAddItemQtyByID(const std::string& itemId, int n) const {
    return tryAddItemQtyByID(StaticDataManager::getItemStorageType(itemId), itemId, n);
}

// Tests the lower end alone, without the per-line limit of the other store. With 100 coins, n =
// -100 leaves 0 and is allowed, n = -101 isn't. A missing coin line gives false even for a gain.
bool StorageDataManager::tryAddCoin(int n) const {
    const ItemData* line = findLine(ItemData::OTHER, kCoin);
    return line && static_cast<int64_t>(line->quantity) + n >= 0;
}

bool StorageDataManager::tryAddPremiumCoin(int n) const {
    const ItemData* line = findLine(ItemData::OTHER, kPremiumCoin);
    return line && static_cast<int64_t>(line->quantity) + n >= 0;
}

// Changes an existing line by n, which may be negative, and tests neither capacity nor a floor of
// 0. The result tells whether the stock was changed or a line was made.
bool StorageDataManager::addItemQtyByID(int type, const std::string& itemId, int n) {
    Store* store = storeOf(type);
    if (!store) return false;
    auto found = store->find(itemId);
    if (found != store->end()) {
        found->second->quantity = saturatingAdd(found->second->quantity, n);
        return true;
    }
    // A missing line is created just for a gain, so taking away from an item the player doesn't
    // have leaves no empty or negative line behind.
    if (n < 1) return false;
    (*store)[itemId] = std::make_unique<ItemData>(itemId, n, type);
    return true;
}

bool StorageDataManager::addItemQtyByID(const std::string& itemId, int n) {
    return addItemQtyByID(StaticDataManager::getItemStorageType(itemId), itemId, n);
}

bool StorageDataManager::addSiloItemQtyByID(const std::string& itemId, int n) {
    return addItemQtyByID(ItemData::SILO, itemId, n);
}

bool StorageDataManager::addBarnItemQtyByID(const std::string& itemId, int n) {
    return addItemQtyByID(ItemData::BARN, itemId, n);
}

bool StorageDataManager::addOtherItemQtyByID(const std::string& itemId, int n) {
    return addItemQtyByID(ItemData::OTHER, itemId, n);
}

// Replaces the quantity where addItemQtyByID() adds to it. Setting 0 keeps an existing line, now
// empty, but doesn't create a missing one; use putLine() for that.
bool StorageDataManager::setItemQtyByID(int type, const std::string& itemId, int n) {
    Store* store = storeOf(type);
    if (!store) return false;
    auto found = store->find(itemId);
    if (found != store->end()) {
        found->second->quantity = n;
        return true;
    }
    if (n < 1) return false;
    (*store)[itemId] = std::make_unique<ItemData>(itemId, n, type);
    return true;
}

bool StorageDataManager::setItemQtyByID(const std::string& itemId, int n) {
    return setItemQtyByID(StaticDataManager::getItemStorageType(itemId), itemId, n);
}

bool StorageDataManager::setSiloItemQtyByID(const std::string& itemId, int n) {
    return setItemQtyByID(ItemData::SILO, itemId, n);
}

bool StorageDataManager::setBarnItemQtyByID(const std::string& itemId, int n) {
    return setItemQtyByID(ItemData::BARN, itemId, n);
}

bool StorageDataManager::setOtherItemQtyByID(const std::string& itemId, int n) {
    return setItemQtyByID(ItemData::OTHER, itemId, n);
}

// False means that the line was missing, not that nothing happened: it is created with n, or with
// 0 when n is negative.
bool StorageDataManager::addCurrency(const char* currencyId, int n) {
    ItemData* line = findLine(ItemData::OTHER, currencyId);
    if (line) {
        line->quantity = saturatingAdd(line->quantity, n);
        return true;
    }
    putLine(ItemData::OTHER, currencyId, std::max(n, 0));
    return false;
}

bool StorageDataManager::addCoin(int n) { return addCurrency(kCoin, n); }

bool StorageDataManager::addPremiumCoin(int n) { return addCurrency(kPremiumCoin, n); }

// Adds to a line that is already there, because insertItem() merges: creating 5 where 3 are in
// store gives 8. A negative n counts as 0.
void StorageDataManager::createNewItemData(int type, const std::string& itemId, int n) {
    insertItem(std::make_unique<ItemData>(itemId, std::max(n, 0), type));
}

void StorageDataManager::createNewItemData(const std::string& itemId, int n) {
    createNewItemData(StaticDataManager::getItemStorageType(itemId), itemId, n);
}

// Takes ownership in each case. When the line exists its quantity grows and the passed object is
// freed on return, so earlier pointers to the stored line stay valid.
void StorageDataManager::insertItem(std::unique_ptr<ItemData> item) {
    if (!item) return;
    Store* store = storeOf(item->storage_type);
    if (!store) {
        eng::log("Storage: item %s has no store %d", item->item_id.c_str(), item->storage_type);
        return;
    }
    auto found = store->find(item->item_id);
    if (found != store->end()) {
        found->second->quantity = saturatingAdd(found->second->quantity, item->quantity);
        return;
    }
    const std::string itemId = item->item_id;
    (*store)[itemId] = std::move(item);
}

void StorageDataManager::eraseItem(int type, const std::string& itemId) {
    Store* store = storeOf(type);
    if (store) store->erase(itemId);
}

// Makes sure that the line exists and holds exactly n, 0 included. This is what lets setData() run
// again without doubling the stock.
void StorageDataManager::putLine(int type, const std::string& itemId, int n) {
    Store* store = storeOf(type);
    if (!store) return;
    // operator[] inserts a null pointer for a new id. Both branches leave a real line behind, as
    // the loops over a store dereference its entries without a test.
    std::unique_ptr<ItemData>& line = (*store)[itemId];
    if (line) {
        line->quantity = n;
    } else {
        line = std::make_unique<ItemData>(itemId, n, type);
    }
}

// Drops the lines and the queue of items being collected; the building records, and with them the
// capacities, stay.
void StorageDataManager::init() {
    _silo.clear();
    _barn.clear();
    _other.clear();
    _itemsCollecting.clear();
}

// Rebuilds the stock from nothing, so the user record must hold the current coins and diamonds
// before this is called.
void StorageDataManager::setStocks(const rapidjson::Value& stocks) {
    init();
    if (stocks.IsObject()) {
        for (auto member = stocks.MemberBegin(); member != stocks.MemberEnd(); ++member) {
            const std::string itemId(member->name.GetString(), member->name.GetStringLength());
            // These two lines are made from the user record below. Taking them here as well would
            // add up: 30 in the stocks and 100 in the user record would give 130.
            if (itemId == kCoin || itemId == kPremiumCoin) {
                eng::log("Storage: stock line %s skipped, the user record holds it",
                         itemId.c_str());
                continue;
            }
            int quantity = JsonAccess::getInt(stocks, itemId.c_str());
            if (quantity < 0) {
                eng::log("Storage: stock line %s has quantity %d, kept as 0", itemId.c_str(),
                         quantity);
                quantity = 0;
            }
            insertItem(std::make_unique<ItemData>(itemId, quantity,
                                                  StaticDataManager::getItemStorageType(itemId)));
        }
    } else {
        eng::log("Storage: \"stocks\" is not an object");
    }
    // Done even when "stocks" was unusable, since tryAddCoin() and tryAddPremiumCoin() refuse
    // everything while their line is missing.
    UserDataManager* users = UserDataManager::getInstance();
    createNewItemData(ItemData::OTHER, kCoin, users->getUserCoin(UserDataManager::PLAYER));
    createNewItemData(ItemData::OTHER, kPremiumCoin,
                      users->getUserPremiumCoin(UserDataManager::PLAYER));
}

// Overwrites the lines it names and leaves others alone, which is why the constructor calls init()
// first.
void StorageDataManager::setData() {
    UserDataManager* users = UserDataManager::getInstance();
    putLine(ItemData::OTHER, kCoin, users->getUserCoin(UserDataManager::PLAYER));
    putLine(ItemData::OTHER, kPremiumCoin, users->getUserPremiumCoin(UserDataManager::PLAYER));
    for (const DemoLine& line : kDemoStock) putLine(line.type, line.itemId, line.quantity);
}

int StorageDataManager::getBarnInfoCapacity() const { return _barnInfo ? _barnInfo->capacity : 0; }

// Writes into the building record itself, so whoever else holds that record sees the new capacity.
// Without a record the value is dropped and the getter goes on returning 0.
void StorageDataManager::setBarnInfoCapacity(int capacity) {
    if (_barnInfo) _barnInfo->capacity = capacity;
}

int StorageDataManager::getSiloInfoCapacity() const { return _siloInfo ? _siloInfo->capacity : 0; }

void StorageDataManager::setSiloInfoCapacity(int capacity) {
    if (_siloInfo) _siloInfo->capacity = capacity;
}

// The queue takes ids at the back and gives them up at the front, so items leave in the order they
// were pushed. An item dropped twice stands in it twice.
void StorageDataManager::pushItemCollecting(const std::string& itemId) {
    _itemsCollecting.push_back(itemId);
}

// The test is needed because pop_front() on an empty container is undefined behaviour; a surplus
// call does nothing.
void StorageDataManager::popItemCollecting() {
    if (!_itemsCollecting.empty()) _itemsCollecting.pop_front();
}
