#pragma once

#include <rapidjson/document.h>

#include <string>

// Turns the built-in character's daily store into the form of a market
// response, so that the character's market is read like any other. Built as
// a JSON document: the server's values are never pasted into JSON text.
class DailyStoreMarket {
public:
    // The character's market always has this many slots.
    static constexpr const char kCapacity[] = "6";
    // The buyer shown for an entry that is no longer available.
    static constexpr const char kSoldBuyer[] = "NPC-buyer";

    // {"data":{"market_id","capacity","user_id","slots":[...],"timestamp"}}
    // with every value but "slots" a string; malformed entries are skipped
    // (logged).
    static void convertDailyStoreToMarket(const rapidjson::Value& dailyStore,
                                          const std::string& npcUserId,
                                          rapidjson::Document* market);
    // The same as compact JSON text.
    static std::string convertDailyStoreToMarketStr(const rapidjson::Value& dailyStore,
                                                    const std::string& npcUserId);

    // One entry {"position","quantity","price","item_id","available"} as a
    // sale order whose members are all strings: the position is also its id,
    // the creation time is now, and an unavailable entry is sold.
    static rapidjson::Value convertDailyStoreToSaleOrder(
        const rapidjson::Value& entry, const std::string& npcUserId,
        rapidjson::Document::AllocatorType& allocator);
    static std::string convertDailyStoreToSaleOrderStr(const rapidjson::Value& entry,
                                                       const std::string& npcUserId);
};
