/*
 * Pins down how a drawn floating-point number becomes a whole quantity: first the conversions to
 * int, then which quantities a pair of bounds can yield.
 */
#include "shared/order_rules/drawn_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Truncation differs from rounding on the last line: -2.9 goes toward zero to -2, where rounding
// would give -3.
TEST(DrawnNumbersTest, RoundingIsHalfAwayFromZeroAndSaturates) {
    EXPECT_EQ(orderrules::roundToInt(2.5f), 3);
    EXPECT_EQ(orderrules::roundToInt(-2.5f), -3);
    EXPECT_EQ(orderrules::roundToInt(2.49f), 2);
    EXPECT_EQ(orderrules::roundToInt(std::nanf("")), 0);
    EXPECT_EQ(orderrules::roundToInt(1e20f), INT_MAX);
    EXPECT_EQ(orderrules::truncateToInt(-2.9), -2);
}

// Both bounds are inclusive: 2 to 14 admits 2 and 14 but not 1 or 15.
TEST(DrawnNumbersTest, AQuantityCanBeDrawnWhenSomeDrawEndsThere) {
    struct Case {
        int quantity;
        int min;
        int max;
        bool drawn;
    } cases[] = {
        {2, 2, 14, true},
        {14, 2, 14, true},
        {1, 2, 14, false},
        {15, 2, 14, false},
        {0, 0, 14, false},  // a draw of 0 becomes 1
        {1, 0, 14, true},
        {-3, -5, 14, false},
        // Bounds the wrong way round give the minimum for small draws and
        // the maximum for the rest.
        {9, 9, 4, true},
        {4, 9, 4, true},
        {6, 9, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orderrules::quantityCanBeDrawn(c.quantity, c.min, c.max), c.drawn)
            << c.quantity << " in [" << c.min << ", " << c.max << "]";
    }
}

}  // namespace
