// Roadside sale orders, adverts and the built-in character's daily store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace farmsrv {

class Database;
class DataSet;

struct SaleOrder {
    std::string id;
    std::string sellerId;
    std::string itemId;
    int position = 0;
    int quantity = 0;
    int price = 0;  // coins for the whole quantity
    int64_t createMs = 0;
    int64_t advertiseEndMs = 0;  // 0: not advertised
    std::string buyerId;         // "" while unsold

    std::string marketId() const { return sellerId + "-market-1"; }
};

std::vector<SaleOrder> ordersOfSeller(Database& db, const std::string& sellerId);
std::optional<SaleOrder> findOrder(Database& db, const std::string& orderId);
std::optional<SaleOrder> orderAt(Database& db, const std::string& sellerId, int position);
void insertOrder(Database& db, const SaleOrder& order);
void updateOrder(Database& db, const SaleOrder& order);
void deleteOrder(Database& db, const std::string& orderId);

// Unsold orders of other sellers whose advert still runs at `nowMs`, newest
// advert first, at most `limit`.
std::vector<SaleOrder> runningAdverts(Database& db, const std::string& excludedSeller,
                                      int64_t nowMs, int limit);

struct DailyStoreSlot {
    int position = 0;
    std::string itemId;
    int quantity = 0;
    int price = 0;
    bool available = true;
};

// The visitor's daily store, restocked from the data set when the server day
// has changed since it was last filled.
std::vector<DailyStoreSlot> dailyStoreOf(Database& db, const DataSet& data,
                                         const std::string& visitorId, int64_t nowMs);
void markDailyStoreSold(Database& db, const std::string& visitorId, int position);

}  // namespace farmsrv
