// What one sale of the roadside shop may hold and ask. The sell popup's
// steppers stop at these bounds, and the server refuses an order outside
// them by the same rule, so an order neither gives goods away nor draws a
// fortune from a buyer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace salerules {

// The most goods one sale holds.
constexpr int64_t kMostGoodsPerSale = 10;

// A sale is asked at most the item's whole price (at least 1) a unit.
constexpr int64_t priceCeiling(int64_t itemPrice, int64_t quantity) {
    return std::max<int64_t>(1, itemPrice) * quantity;
}

constexpr bool isFairSale(int64_t itemPrice, int64_t quantity, int64_t price) {
    return quantity >= 1 && quantity <= kMostGoodsPerSale && price >= 1 &&
           price <= priceCeiling(itemPrice, quantity);
}

// The price a unit the popup proposes: a 3.5th of the item's price, at
// least 1 coin.
inline int64_t proposedUnitPrice(int64_t itemPrice) {
    return std::max<int64_t>(1, static_cast<int64_t>(std::floor(
                                    static_cast<double>(std::max<int64_t>(1, itemPrice)) / 3.5)));
}

// The quantity the popup proposes for goods held in that number: half of
// them, at least 1 and at most a sale's most.
constexpr int64_t proposedQuantity(int64_t stock) {
    return std::max<int64_t>(1, std::min(stock / 2, kMostGoodsPerSale));
}

}  // namespace salerules
