// Whether a truck order is one the generator could have made: the judge of
// orders that reach the server, which sees the order but not the draws.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shared/order_rules/truck_order_rules.h"

namespace orderrules {

// What the generator knows of an item it may ask for.
struct OrderItem {
    int category = kCrop;
    float price = 0.0f;
    int unlockLevel = 0;
};
// Every item an order may name, by id.
using OrderCatalogue = std::map<std::string, OrderItem>;

struct OrderLine {
    std::string itemId;
    int quantity = 0;
    int rewardCoin = 0;  // per unit, truncated
    int rewardExp = 0;
};

struct TruckOrder {
    std::vector<OrderLine> lines;  // in the order they were drawn
    int rewardCoin = 0;
    int rewardExp = 0;
};

// "" when the generator could have made `order` for a player at `level`;
// otherwise what it could not have. At levels 4 and 5 that is one of the
// level's fixed orders exactly. Above, the lines must be a draw the
// generator's rules allow (an open type, one quantity it can draw, distinct
// items open at the level from categories it could have picked in that
// order), and every pay some discount and rate within their bounds give,
// with the generator's truncation of the unit pays and rounding of the
// totals.
std::string truckOrderProblem(const TruckOrderParameters& parameters,
                              const OrderCatalogue& catalogue, int level, const TruckOrder& order);

}  // namespace orderrules
