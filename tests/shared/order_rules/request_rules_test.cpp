/*
 * Checks the price of a request and the rules that accept or refuse one. A single parameter set,
 * read through the same reader interface the rules use, serves a table in which a request passes
 * only if its quantity, its item's level and its price all fit.
 */
#include "shared/order_rules/request_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The lookup answers nullopt for an unknown name and the reader records it as missing, so a
// parameter that read() asks for but this table lacks fails the test here.
orderrules::RequestParameters crops2To12() {
    const std::map<std::string, float> values = {
        {"NPC_CROP_MEAN", 6},      {"NPC_CROP_SD", 3},         {"NPC_CROP_MIN", 2},
        {"NPC_CROP_MAX", 12},      {"NPC_PRODUCT_MEAN", 2},    {"NPC_PRODUCT_SD", 1},
        {"NPC_PRODUCT_MIN", 1},    {"NPC_PRODUCT_MAX", 4},     {"NPC_RAW_PRODUCT_MEAN", 3},
        {"NPC_RAW_PRODUCT_SD", 2}, {"NPC_RAW_PRODUCT_MIN", 1}, {"NPC_RAW_PRODUCT_MAX", 6},
        {"NPC_SUPPLY_MEAN", 1},    {"NPC_SUPPLY_SD", 0.5f},    {"NPC_SUPPLY_MIN", 1},
        {"NPC_SUPPLY_MAX", 2},
    };
    orderrules::ParameterReader reader([&](const std::string& name) -> std::optional<float> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<float>(it->second);
    });
    orderrules::RequestParameters parameters;
    parameters.read(reader);
    EXPECT_TRUE(reader.missing().empty());
    return parameters;
}

TEST(RequestRulesTest, ThePriceIsTruncatedInSinglePrecision) {
    EXPECT_EQ(orderrules::requestPrice(10.0f, 0.2f, 3), 24);
    // 0.9f x 2 x 7 is 12.6 in single precision: 12, where a rounding would say 13.
    EXPECT_EQ(orderrules::requestPrice(2.0f, 0.1f, 7), 12);
}

TEST(RequestRulesTest, ARequestMustBeADrawAtTheLevelForTheGeneratorsPrice) {
    const orderrules::RequestParameters parameters = crops2To12();
    const orderrules::RequestItem wheat{orderrules::kRequestCrop, 2.0f, 0.1f, 1};
    const orderrules::RequestItem cake{orderrules::kRequestProduct, 20.0f, 0.1f, 9};
    struct Case {
        const char* what;
        orderrules::RequestItem item;
        int level;
        int quantity;
        int price;
        bool accepted;
    } cases[] = {
        {"12 wheat", wheat, 6, 12, 21, true},
        {"2 wheat", wheat, 6, 2, 3, true},
        {"200 wheat", wheat, 6, 200, 360, false},
        {"1 wheat, below the crops' minimum", wheat, 6, 1, 1, false},
        {"12 wheat at full price", wheat, 6, 12, 24, false},
        {"12 wheat for less", wheat, 6, 12, 20, false},
        {"a cake at its level", cake, 9, 4, 72, true},
        {"5 cakes", cake, 9, 5, 90, false},
        {"a cake below its level", cake, 8, 1, 18, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            orderrules::requestProblem(parameters, c.item, c.level, c.quantity, c.price).empty(),
            c.accepted)
            << c.what;
    }
}

}  // namespace
