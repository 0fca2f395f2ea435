/*
 * Judges whole truck orders against one tuning and a small catalogue. Each test is a table of
 * orders with the expected verdict, run through a shared loop that asks for the problem text and
 * takes an empty one as acceptance. The tables cover the fixed orders of levels 4 and 5, the shape
 * of drawn orders, and the coin and experience totals that a discount and a rate can produce.
 */
#include "shared/order_rules/truck_order_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using orderrules::OrderLine;
using orderrules::TruckOrder;

// The development server's tuning: k-line orders open at levels 1, 6, 8, 10
// and 12 and ask for k + 1 to 14 + 4(k - 1) units; products at most 4 + k
// and the OTHER bounds at most 8 + k; every category discounts by 0.02-0.3
// and divides by a rate of 0.2-1.
orderrules::TruckOrderParameters serverTuning() {
    const char* const types[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
    const int unlock[] = {1, 6, 8, 10, 12};
    std::map<std::string, float> values;
    for (int k = 1; k <= 5; ++k) {
        const std::string type = std::string(types[k - 1]) + "_TYPE_";
        values[type + "LOGNORMAL_MEAN"] = 4.0f + 2 * k;
        values[type + "LOGNORMAL_SD"] = 3;
        values[type + "LOGNORMAL_MIN"] = static_cast<float>(k + 1);
        values[type + "LOGNORMAL_MAX"] = static_cast<float>(10 + 4 * k);
        values[type + "UNLOCK_LEVEL"] = static_cast<float>(unlock[k - 1]);
        // The maxima differ by category, so a quantity can suit one and not another: one-line
        // orders allow 14 of a crop but 5 of a product, and two-line orders allow 12 of a raw
        // product but 10 under OTHER.
        const std::pair<const char*, float> maxima[] = {{"CROP", 10.0f + 4 * k},
                                                        {"RAW_PRODUCT", 8.0f + 2 * k},
                                                        {"FRUIT", 8.0f + 2 * k},
                                                        {"PRODUCT", 4.0f + k},
                                                        {"OTHER", 8.0f + k}};
        for (const auto& [category, most] : maxima) {
            values[type + category + "_QUANTITY_MIN"] = static_cast<float>(k + 1);
            values[type + category + "_QUANTITY_MAX"] = most;
        }
    }
    // FRUIT and OTHER get quantity bounds but no discount or rate; if read() asked for those, the
    // missing() check below would fail.
    for (const char* category : {"CROP_", "RAW_PRODUCT_", "PRODUCT_"}) {
        const std::string c = category;
        values[c + "DISCOUNT_MEAN"] = 0.1f;
        values[c + "DISCOUNT_SD"] = 0.05f;
        values[c + "DISCOUNT_MIN"] = 0.02f;
        values[c + "DISCOUNT_MAX"] = 0.3f;
        values[c + "XP_MEAN"] = 0.5f;
        values[c + "XP_SD"] = 0.2f;
        values[c + "XP_MIN"] = 0.2f;
        values[c + "XP_MAX"] = 1.0f;
    }
    orderrules::ParameterReader reader([&](const std::string& name) -> std::optional<float> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<float>(it->second);
    });
    orderrules::TruckOrderParameters parameters;
    std::string problem;
    parameters.read(reader, &problem);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reader.missing().empty()) << reader.missing().front();
    EXPECT_EQ(problem, "");
    return parameters;
}

// Each entry holds the category, the unit price and the level that unlocks the item. The expected
// payments below follow from these prices, so changing one means working the tables out again.
const orderrules::OrderCatalogue kCatalogue = {
    {"crop-01", {orderrules::kCrop, 2.0f, 1}},
    {"crop-02", {orderrules::kCrop, 3.0f, 2}},
    {"crop-03", {orderrules::kCrop, 4.0f, 5}},
    {"rawproduct-01", {orderrules::kRawProduct, 5.0f, 1}},
    {"product-01-01", {orderrules::kProduct, 12.0f, 2}},
    {"product-05-01", {orderrules::kProduct, 60.0f, 12}},
};

// Coin and experience here are per unit and cut to whole numbers, whereas the order's own totals
// cover all units: ten wheat can carry 1 coin on the line and 17 on the order.
OrderLine line(const std::string& item, int quantity, int coin, int exp) {
    return {item, quantity, coin, exp};
}

// The order is written as its lines, then total coin, then total experience.
struct Case {
    const char* what;
    int level;
    TruckOrder order;
    bool accepted;
};

// Uses non-stopping checks, so one wrong row does not hide the others, and prints the problem
// text, which tells why an order was unexpectedly refused.
void expectJudged(const Case* cases, size_t count) {
    const orderrules::TruckOrderParameters parameters = serverTuning();
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        const std::string problem =
            orderrules::truckOrderProblem(parameters, kCatalogue, c.level, c.order);
        EXPECT_EQ(problem.empty(), c.accepted) << c.what << ": " << problem;
    }
}

// Fixed orders must match exactly and carry zero pay on their lines. The ten-wheat order refused
// at level 4 is accepted at level 6 in the next test, although one-line orders unlock at level 1:
// these levels shut out drawn orders altogether. Level 3 does not get level 4's order either.
TEST(TruckOrderCheckTest, LevelsFourAndFiveOfferTheirFixedOrdersOnly) {
    const Case cases[] = {
        {"level 4's first", 4, {{line("rawproduct-01", 2, 0, 0)}, 16, 14}, true},
        {"level 4's last", 4, {{line("crop-01", 3, 0, 0), line("crop-02", 2, 0, 0)}, 10, 7}, true},
        {"level 5's first at level 4", 4, {{line("product-01-01", 1, 0, 0)}, 11, 11}, false},
        {"a fixed order paying more", 4, {{line("rawproduct-01", 2, 0, 0)}, 17, 14}, false},
        {"a fixed order with pay on its lines",
         4,
         {{line("rawproduct-01", 2, 3, 1)}, 16, 14},
         false},
        {"a drawn order at level 4", 4, {{line("crop-01", 10, 1, 0)}, 17, 3}, false},
        {"level 5's last",
         5,
         {{line("product-01-01", 1, 0, 0), line("crop-02", 2, 0, 0)}, 15, 15},
         true},
        {"level 3", 3, {{line("rawproduct-01", 2, 0, 0)}, 16, 14}, false},
    };
    expectJudged(cases, std::size(cases));
}

// Every line of an order shares one quantity, and no item appears twice. The number of lines sets
// the limits: one wheat is under the one-line minimum of 2, fifty is over its maximum of 14, and a
// third line needs level 8.
TEST(TruckOrderCheckTest, DrawnLinesFollowTheGeneratorsShape) {
    const Case cases[] = {
        {"ten wheat", 6, {{line("crop-01", 10, 1, 0)}, 17, 3}, true},
        {"two lines at level 6",
         6,
         {{line("crop-01", 5, 1, 0), line("crop-02", 5, 2, 0)}, 19, 8},
         true},
        {"three lines at level 6",
         6,
         {{line("crop-01", 5, 1, 0), line("crop-02", 5, 2, 0), line("rawproduct-01", 5, 4, 0)},
          39,
          3},
         false},
        {"one wheat", 6, {{line("crop-01", 1, 1, 0)}, 2, 0}, false},
        {"fifty wheat", 6, {{line("crop-01", 50, 1, 3)}, 99, 151}, false},
        {"wheat twice", 6, {{line("crop-01", 5, 1, 0), line("crop-01", 5, 1, 0)}, 17, 2}, false},
        {"lines of different quantities",
         6,
         {{line("crop-01", 5, 1, 0), line("crop-02", 6, 2, 0)}, 21, 2},
         false},
        {"a product locked below level 12",
         8,
         {{line("product-05-01", 3, 50, 10)}, 150, 30},
         false},
        // Above the OTHER bound (10) a two-line order starts with a crop, and
        // a second crop ends it.
        {"twelve eggs first",
         6,
         {{line("rawproduct-01", 12, 4, 0), line("crop-01", 12, 1, 0)}, 67, 10},
         false},
        {"twelve wheat, then eggs",
         6,
         {{line("crop-01", 12, 1, 0), line("rawproduct-01", 12, 4, 0)}, 67, 10},
         false},
        {"twelve wheat, then corn",
         6,
         {{line("crop-01", 12, 1, 0), line("crop-02", 12, 2, 0)}, 50, 12},
         true},
        // One-line orders take only categories whose bounds hold the
        // quantity: products stop at 5.
        {"six cakes alone", 6, {{line("product-01-01", 6, 10, 1)}, 61, 10}, false},
        {"five cakes alone", 6, {{line("product-01-01", 5, 10, 1)}, 51, 8}, true},
    };
    expectJudged(cases, std::size(cases));
}

// Totals are rounded from the untruncated unit values: 14 x 1.4 = 19.6 gives 20 coins, and 14 x
// 1.96 = 27.44 gives 27. Coin and experience pull against each other: 27 coins need a discount of
// at most about 0.054, which leaves roughly 7 experience even at the rate 0.2, far from 42. In the
// last row, five wheat and five corn at the smallest discount pay 9.8 + 14.7 = 24.5, so 30 is out
// of reach.
TEST(TruckOrderCheckTest, CoinAndExperienceComeFromOneDiscountPerLine) {
    // Fourteen wheat at the discount 0.3 and the rate 0.2 pay 1.4 coins and
    // 3 experience a unit, the most experience there is; at 0.02, 1.96 coins.
    const Case cases[] = {
        {"the most experience", 6, {{line("crop-01", 14, 1, 2)}, 20, 42}, true},
        {"the most coin", 6, {{line("crop-01", 14, 1, 0)}, 27, 1}, true},
        {"the most of both at once", 6, {{line("crop-01", 14, 1, 2)}, 27, 42}, false},
        {"more experience than the most", 6, {{line("crop-01", 14, 1, 2)}, 20, 44}, false},
        {"a line's coin above its price", 6, {{line("crop-01", 14, 2, 0)}, 20, 5}, false},
        {"a line's experience beyond any rate", 6, {{line("crop-01", 14, 1, 4)}, 20, 42}, false},
        {"experience the line's truncation forbids",
         6,
         {{line("crop-01", 14, 1, 0)}, 20, 30},
         false},
        {"coins the lines do not add up to",
         6,
         {{line("crop-01", 5, 1, 0), line("crop-02", 5, 2, 0)}, 30, 2},
         false},
    };
    expectJudged(cases, std::size(cases));
}

}  // namespace
