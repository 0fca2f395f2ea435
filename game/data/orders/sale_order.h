#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The seller's farm name and level, carried by newspaper adverts.
class SellerData {
public:
    std::string name;
    int user_level = 0;
};

// One roadside-shop sale: a quantity of an item for a coin price in a slot of
// the seller's market, possibly advertised in the newspaper.
class SaleOrder {
public:
    std::string market_transition_id;
    int quantity = 0;
    // Coins for the whole quantity.
    int price = 0;
    // Server timestamp text.
    std::string create_time;
    // End of the newspaper advert, server milliseconds; 0 = not advertised.
    int64_t advertise_end_timestamp = 0;
    // The seller's user id + "-market-1".
    std::string market_id;
    // Slot index.
    int position = 0;
    std::string item_id;
    std::string seller_user_id;
    // "" while unsold.
    std::string buyer_user_id;
    // Adverts only; none otherwise.
    std::unique_ptr<SellerData> seller;
    // The player has visited the seller from this advert.
    bool visited = false;
};
