#include "shared/order_rules/drawn_numbers.h"

#include <climits>
#include <cmath>

namespace orderrules {

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int roundToInt(float value) { return truncateToInt(std::round(value)); }

int boundQuantity(int rounded, int min, int max) {
    const int quantity = rounded == 0 ? 1 : rounded;
    if (quantity < min) return min;
    return quantity > max ? max : quantity;
}

bool quantityCanBeDrawn(int quantity, int min, int max) {
    // Rounded draws are 0 or more, and 0 acts as 1. boundQuantity never falls
    // as the draw grows, so its values are the draws of 1 or more it keeps
    // unchanged plus what it makes of the smallest draw and of the largest.
    return (quantity >= 1 && boundQuantity(quantity, min, max) == quantity) ||
           boundQuantity(1, min, max) == quantity || boundQuantity(INT_MAX, min, max) == quantity;
}

}  // namespace orderrules
