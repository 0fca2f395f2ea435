/*
 * Rewrites a daily store array as the JSON of a market response, with one sale order for each
 * entry that is an object. The market conversion builds its slots through the single-entry
 * conversion and wraps them in "data"; the Str variants run the same code and write the result out
 * as text. Values are built with an allocator passed down through the helpers, because rapidjson
 * values do not own their memory, so the document behind that allocator has to outlive them.
 */
#include "game/data/orders/daily_store_market.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/log.h"
#include "game/data/static/json_access.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/time_util.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// The name is stored as a bare pointer and must outlive the document, which holds for the string
// literals passed here. The text is copied into the allocator, so a temporary such as npcUserId +
// "-market-1" is fine.
void addText(rapidjson::Value* object, const char* name, const std::string& text,
             Allocator& allocator) {
    object->AddMember(rapidjson::StringRef(name), rapidjson::Value(text.c_str(), allocator),
                      allocator);
}

std::string toText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// The capacity is the fixed kCapacity, not a count of the slots. A store of four entries, one of
// them not an object, gives three slots and still the capacity "6". A store that is not an array
// gives the full structure with no slots.
void DailyStoreMarket::convertDailyStoreToMarket(const rapidjson::Value& dailyStore,
                                                 const std::string& npcUserId,
                                                 rapidjson::Document* market) {
    Allocator& allocator = market->GetAllocator();
    rapidjson::Value slots(rapidjson::kArrayType);
    if (dailyStore.IsArray()) {
        for (const rapidjson::Value& entry : dailyStore.GetArray()) {
            if (!entry.IsObject()) {
                eng::log("Daily store entry is not an object; skipped");
                continue;
            }
            slots.PushBack(convertDailyStoreToSaleOrder(entry, npcUserId, allocator), allocator);
        }
    } else {
        eng::log("Daily store is not an array; the market is empty");
    }
    rapidjson::Value data(rapidjson::kObjectType);
    addText(&data, "market_id", npcUserId + "-market-1", allocator);
    addText(&data, "capacity", kCapacity, allocator);
    addText(&data, "user_id", npcUserId, allocator);
    // AddMember() moves the value, so slots is null after this line and must be filled completely
    // before it. The same goes for data below.
    data.AddMember("slots", slots, allocator);
    addText(&data, "timestamp", "", allocator);
    // Replaces whatever the document held before with an empty object, which AddMember() needs.
    market->SetObject();
    market->AddMember("data", data, allocator);
}

std::string DailyStoreMarket::convertDailyStoreToMarketStr(const rapidjson::Value& dailyStore,
                                                           const std::string& npcUserId) {
    rapidjson::Document market;
    convertDailyStoreToMarket(dailyStore, npcUserId, &market);
    return toText(market);
}

// entry must be an object; both callers check this first. An entry with position 2, quantity 5 and
// price 40 becomes an order with the texts "2", "5" and "40" and the id "2". The strings of the
// returned value live in the allocator, which must outlast it.
rapidjson::Value DailyStoreMarket::convertDailyStoreToSaleOrder(const rapidjson::Value& entry,
                                                                const std::string& npcUserId,
                                                                Allocator& allocator) {
    // Serves as both the order's id and its position, so ids differ only as far as the positions
    // in the store do.
    const std::string position = std::to_string(JsonAccess::getInt(entry, "position"));
    const long long now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    rapidjson::Value order(rapidjson::kObjectType);
    addText(&order, "market_transition_id", position, allocator);
    addText(&order, "quantity", std::to_string(JsonAccess::getInt(entry, "quantity")), allocator);
    addText(&order, "price", std::to_string(JsonAccess::getInt(entry, "price")), allocator);
    addText(&order, "create_time", TimeUtil::converTimeToServerTimestamp(now, 8), allocator);
    addText(&order, "advertise_end_timestamp", "0", allocator);
    addText(&order, "market_id", npcUserId + "-market-1", allocator);
    addText(&order, "position", position, allocator);
    addText(&order, "item_id", JsonAccess::getString(entry, "item_id"), allocator);
    addText(&order, "seller_user_id", npcUserId, allocator);
    // An entry is marked as sold by naming a buyer: "available" false gives "NPC-buyer".
    addText(&order, "buyer_user_id", JsonAccess::getBool(entry, "available") ? "" : kSoldBuyer,
            allocator);
    addText(&order, "buyer_facebook_id", "", allocator);
    return order;
}

std::string DailyStoreMarket::convertDailyStoreToSaleOrderStr(const rapidjson::Value& entry,
                                                              const std::string& npcUserId) {
    // Needed only for its allocator. It has to live until toText() has finished, because the
    // order's memory belongs to it.
    rapidjson::Document document;
    if (!entry.IsObject()) {
        eng::log("Daily store entry is not an object; skipped");
        return "";
    }
    return toText(convertDailyStoreToSaleOrder(entry, npcUserId, document.GetAllocator()));
}
