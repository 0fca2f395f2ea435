/*
 * Draws truck orders at random and compares them with bounds worked out from the same static data
 * the generator received. The first two tests check rounding and the shape of the distribution by
 * themselves; the fixture tests then make a generator, draw up to a thousand orders per level and
 * judge what comes back. A manual clock stands still unless a test moves it, and since the current
 * second seeds the draws, results repeat from run to run. A null order is a normal outcome in
 * several loops, which skip or count it, so those loops also demand a minimum number of orders
 * made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/clock.h"
#include "game/data/orders/order_random.h"
#include "game/data/orders/truck_order_generator.h"
#include "game/data/static/static_data_manager.h"
#include "shared/order_rules/truck_order_check.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/support/log_capture.h"

namespace {

TEST(OrderRandomTest, QuantitiesAreRoundedThenKeptWithinTheirBounds) {
    // The cases fix the steps of the result: round, turn a 0 into 1, then apply the bounds. The
    // first case has a minimum of 0, so its 1 cannot come from the lower bound.
    struct Case {
        float mean;
        int min;
        int max;
        int expected;
    };
    // A tiny spread makes every draw the mean.
    const Case cases[] = {
        {0.2f, 0, 10, 1},     // rounds to 0, which becomes 1
        {1.0f, 3, 10, 3},     // raised to the minimum
        {100.0f, 1, 20, 20},  // cut to the maximum
        {5.4f, 1, 20, 5},    {5.6f, 1, 20, 6},
    };
    for (const Case& c : cases) {
        OrderRandom::Engine engine;
        OrderRandom::Lognormal distribution = OrderRandom::lognormalOf(c.mean, 1e-4f);
        EXPECT_EQ(OrderRandom::drawQuantity(distribution, engine, c.min, c.max), c.expected)
            << c.mean;
    }
}

// The two arguments are the mean and deviation of the drawn values themselves, not of their
// logarithms, so the sample must show 6 and 3 again.
TEST(OrderRandomTest, TheLognormalHasTheGivenMeanAndSpread) {
    OrderRandom::Engine engine;
    OrderRandom::Lognormal distribution = OrderRandom::lognormalOf(6.0f, 3.0f);
    // With 40000 draws and a deviation of 3 the sample mean has a standard error of 3 / 200 =
    // 0.015, far inside the tolerance of 0.1.
    const int n = 40000;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = distribution(engine);
        sum += x;
        squares += x * x;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 6.0, 0.1);
    // The variance is the mean of the squares less the square of the mean. The tolerance is wider
    // than for the mean because the long tail weighs more in the squares.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 3.0, 0.15);
}

class TruckOrderGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { statics.setData(farmtest::readDataFixture("orders_static_data.json")); }

    // A failed init is reported with EXPECT, since ASSERT needs a function that returns void; the
    // generator is handed back in either case.
    std::unique_ptr<TruckOrderGenerator> makeGenerator() {
        auto generator = std::make_unique<TruckOrderGenerator>();
        EXPECT_TRUE(generator->init(statics.getGameParameters(), statics.getItemStaticDatas()));
        return generator;
    }
    // at() throws on an unknown name, so a misspelt parameter fails the test instead of comparing
    // with 0.
    float parameter(const std::string& name) const {
        return statics.getGameParameters().at(name).value;
    }

    // A whole second, given in microseconds. It is declared before the object that installs it, so
    // it is destroyed after it and the installed pointer never dangles.
    eng::ManualClock clock{1500000000LL * 1000000};
    eng::ScopedClock installed{&clock};
    farmtest::SettingsSandbox settings;
    StaticDataManager statics;
};

TEST_F(TruckOrderGeneratorTest, RandomOrdersNameEachItemOnceAndPayWithinTheirRanges) {
    const char* const typeWords[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
    std::unique_ptr<TruckOrderGenerator> generator = makeGenerator();
    for (int level = 6; level <= 9; ++level) {
        int made = 0;
        // Collects the order sizes seen at this level; being sorted, its last element is the
        // longest order.
        std::set<size_t> lineCounts;
        for (int draw = 0; draw < 300; ++draw) {
            std::unique_ptr<TruckMission> mission = generator->getRandomTruckMission(level);
            // Orders that need more items of a category than are unlocked are
            // not made; every other order is checked in full.
            if (!mission) continue;
            ++made;
            const size_t lines = mission->items.size();
            lineCounts.insert(lines);
            // This must stop the test: with no lines, the index lines - 1 below would wrap around
            // to a huge number.
            ASSERT_GE(lines, 1u);
            const std::string type = typeWords[lines - 1];
            EXPECT_LE(parameter(type + "_TYPE_UNLOCK_LEVEL"), level);

            std::set<std::string> names;
            // One quantity is shared by the whole order, so the first line is checked against the
            // range of the order type and the others are compared with the first.
            const int quantity = mission->items[0]->quantity;
            EXPECT_GE(quantity, parameter(type + "_TYPE_LOGNORMAL_MIN"));
            EXPECT_LE(quantity, parameter(type + "_TYPE_LOGNORMAL_MAX"));
            double coinLow = 0, coinHigh = 0, expLow = 0, expHigh = 0;
            for (const auto& line : mission->items) {
                EXPECT_TRUE(names.insert(line->item_id).second)
                    << line->item_id << " twice at level " << level;
                EXPECT_EQ(line->quantity, quantity) << "every line asks for the same quantity";
                const ItemStaticData& item = *statics.getItemStaticDatas().at(line->item_id);
                EXPECT_LE(item.unlock_level, level) << line->item_id;
                EXPECT_TRUE(item.kind == KIND_CROP || item.kind == KIND_RAW_PRODUCT ||
                            item.kind == KIND_FRUIT || item.kind == KIND_PRODUCT)
                    << line->item_id;
                // Every category of the fixture discounts by 0.1-0.3 and
                // divides by a rate of 1-3.
                EXPECT_GE(line->reward_coin, static_cast<int>(0.7 * item.price) - 1);
                EXPECT_LE(line->reward_coin, static_cast<int>(0.9 * item.price));
                coinLow += 0.7 * item.price * quantity;
                coinHigh += 0.9 * item.price * quantity;
                // The least XP pairs the smallest discount with the largest rate, the most XP the
                // reverse. A price of 30 and a quantity of 2 give 0.1 x 30 / 3 x 2 = 2 up to 0.3 x
                // 30 x 2 = 18.
                expLow += 0.1 * item.price / 3 * quantity;
                expHigh += 0.3 * item.price * quantity;
            }
            // The slack of one applies to the whole order, not to each unit, so rounding errors
            // must not pile up with the quantity.
            EXPECT_GE(mission->reward_coin, std::floor(coinLow) - 1);
            EXPECT_LE(mission->reward_coin, std::ceil(coinHigh) + 1);
            EXPECT_GE(mission->reward_exp, std::floor(expLow) - 1);
            EXPECT_LE(mission->reward_exp, std::ceil(expHigh) + 1);
        }
        // Keeps the checks above from passing merely because nearly every draw was skipped.
        EXPECT_GT(made, 100) << level;
        // The fixture unlocks two order types at level 6 and one more per
        // level after it.
        EXPECT_EQ(*lineCounts.rbegin(), static_cast<size_t>(level - 4)) << level;
    }
}

// The server judges reported orders by the shared check; every order the
// generator draws, with the fixture's own tuning (fruit among the goods,
// rates of 1-3), must pass it, down to the single-precision roundings.
TEST_F(TruckOrderGeneratorTest, EveryOrderDrawnPassesTheChecksTheServerMakes) {
    orderrules::OrderCatalogue catalogue;
    for (const auto& entry : statics.getItemStaticDatas()) {
        // A negative category marks a kind that orders never ask for; such items stay out of the
        // catalogue.
        const int category = TruckOrderGenerator::categoryOfKind(entry.second->kind);
        if (category >= 0) {
            catalogue[entry.first] = {category, entry.second->price, entry.second->unlock_level};
        }
    }
    orderrules::ParameterReader reader(OrderRandom::lookupIn(statics.getGameParameters()));
    orderrules::TruckOrderParameters parameters;
    std::string problem;
    parameters.read(reader, &problem);
    // An empty text means that every parameter was read. Judging orders by half-read parameters
    // would prove nothing, so the test ends here otherwise.
    ASSERT_EQ(problem, "");

    std::unique_ptr<TruckOrderGenerator> generator = makeGenerator();
    int checked = 0;
    for (int level = 4; level <= 9; ++level) {
        for (int draw = 0; draw < 1000; ++draw) {
            std::unique_ptr<TruckMission> mission = generator->getRandomTruckMission(level);
            if (!mission) continue;
            orderrules::TruckOrder order{{}, mission->reward_coin, mission->reward_exp};
            // Spells out the order for the failure message only; the check does not use it.
            std::string lines;
            for (const auto& line : mission->items) {
                order.lines.push_back(
                    {line->item_id, line->quantity, line->reward_coin, line->reward_exp});
                lines += line->item_id + " x" + std::to_string(line->quantity) + " " +
                         std::to_string(line->reward_coin) + "/" +
                         std::to_string(line->reward_exp) + "; ";
            }
            ASSERT_EQ(orderrules::truckOrderProblem(parameters, catalogue, level, order), "")
                << "level " << level << ": " << lines << mission->reward_coin << "/"
                << mission->reward_exp;
            ++checked;
        }
    }
    // Six levels of 1000 draws make 6000 attempts, and more than half of them must have produced
    // an order to judge.
    EXPECT_GT(checked, 3000);
}

TEST_F(TruckOrderGeneratorTest, TwoLineOrdersAtLevelSixAreTheTwoCropsWhenOtherGoodsCannotJoin) {
    // With no quantity allowed for the category without items, the first of
    // two lines is a crop and the last one must keep its category: the only
    // two crops unlocked, in either order.
    std::unique_ptr<TruckOrderGenerator> generator = makeGenerator();
    int twoLine = 0;
    for (int draw = 0; draw < 200; ++draw) {
        std::unique_ptr<TruckMission> mission = generator->getRandomTruckMission(6);
        // No draw may fail in this setting, unlike in the loops above, where null is skipped.
        ASSERT_NE(mission, nullptr);
        if (mission->items.size() != 2) continue;
        ++twoLine;
        // A set ignores the order of the two lines but would shrink to one name if both asked for
        // the same crop, so the comparison also catches a duplicate.
        std::set<std::string> names{mission->items[0]->item_id, mission->items[1]->item_id};
        EXPECT_EQ(names, (std::set<std::string>{"crop-01", "crop-02"}));
    }
    EXPECT_GT(twoLine, 50);
}

TEST_F(TruckOrderGeneratorTest, GeneratorsMadeInTheSameSecondDrawTheSameOrders) {
    // Failed draws are written down too, so two texts match only if the generators agree draw by
    // draw. Drawing uses up random state, which is why each comparison needs a new generator.
    auto describe = [](TruckOrderGenerator& generator) {
        std::string text;
        for (int draw = 0; draw < 30; ++draw) {
            std::unique_ptr<TruckMission> mission = generator.getRandomTruckMission(7);
            if (!mission) {
                text += "none;";
                continue;
            }
            for (const auto& line : mission->items) {
                text += line->item_id + "x" + std::to_string(line->quantity) + ",";
            }
            text += std::to_string(mission->reward_coin) + "/" +
                    std::to_string(mission->reward_exp) + ";";
        }
        return text;
    };
    std::unique_ptr<TruckOrderGenerator> first = makeGenerator();
    const std::string firstOrders = describe(*first);
    std::unique_ptr<TruckOrderGenerator> second = makeGenerator();
    EXPECT_EQ(describe(*second), firstOrders);

    // One second is the smallest step that changes the seed.
    clock.advanceMicros(1000000);
    std::unique_ptr<TruckOrderGenerator> later = makeGenerator();
    EXPECT_NE(describe(*later), firstOrders) << "a new second seeds the uniform draws anew";
}

TEST_F(TruckOrderGeneratorTest, NothingIsDrawnWithoutAnUnlockedTypeOrWithAnEmptyCategory) {
    farmtest::LogCapture log;
    std::unique_ptr<TruckOrderGenerator> generator = makeGenerator();
    EXPECT_EQ(generator->getRandomTruckMission(3), nullptr);
    EXPECT_TRUE(log.contains("no order type unlocked at level 3"));

    // One- and two-line orders from level 1, where crop-01 is the only
    // candidate: a second line has nothing left to take.
    auto parameters = statics.getGameParameters();
    // The parameters are a copy, so lowering the unlock levels leaves the loaded static data as
    // they were.
    parameters["ONE_TYPE_UNLOCK_LEVEL"].value = 1;
    parameters["TWO_TYPE_UNLOCK_LEVEL"].value = 1;
    // A second init on the same generator must replace the earlier parameters.
    ASSERT_TRUE(generator->init(parameters, statics.getItemStaticDatas()));
    int single = 0;
    int none = 0;
    for (int draw = 0; draw < 100; ++draw) {
        std::unique_ptr<TruckMission> mission = generator->getRandomTruckMission(1);
        if (!mission) {
            ++none;
            continue;
        }
        ++single;
        ASSERT_EQ(mission->items.size(), 1u);
        EXPECT_EQ(mission->items[0]->item_id, "crop-01");
    }
    // Both outcomes have to occur, or the comparison of log lines with failed draws could hold as
    // 0 = 0.
    EXPECT_GT(single, 0);
    EXPECT_GT(none, 0);
    EXPECT_EQ(log.count("no CROP item left for line 2 of a 2-line order"),
              static_cast<size_t>(none));
}

TEST_F(TruckOrderGeneratorTest, BadParametersStopTheGenerator) {
    struct Case {
        const char* name;
        float value;  // NaN: the parameter is left out
        const char* logged;
    };
    // The last two cases turn a range upside down: 0.5 lies above the fixture's largest discount
    // of 0.3, and an XP rate limit of 0.5 lies below the smallest rate of 1.
    const Case cases[] = {
        {"ONE_TYPE_CROP_QUANTITY_MAX", std::nanf(""),
         "missing game parameters: ONE_TYPE_CROP_QUANTITY_MAX"},
        {"CROP_DISCOUNT_MIN", 0.5f, "empty discount or XP range of CROP"},
        {"RAW_PRODUCT_XP_MAX", 0.5f, "empty discount or XP range of RAW_PRODUCT"},
    };
    for (const Case& c : cases) {
        auto parameters = statics.getGameParameters();
        // NaN is unequal even to itself, so it has to be recognised with isnan.
        if (std::isnan(c.value)) {
            parameters.erase(c.name);
        } else {
            parameters[c.name].value = c.value;
        }
        // Made anew for each case, so that a message logged by an earlier one cannot satisfy the
        // check.
        farmtest::LogCapture log;
        TruckOrderGenerator generator;
        EXPECT_FALSE(generator.init(parameters, statics.getItemStaticDatas())) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        // After a refused init the generator must yield nothing instead of drawing from incomplete
        // or contradictory parameters.
        EXPECT_EQ(generator.getRandomTruckMission(6), nullptr);
    }
}

TEST_F(TruckOrderGeneratorTest, ADiscountThatCannotBeDrawnEndsAtItsNearestBound) {
    // A spread of 0 around a mean far above the range would draw forever.
    auto parameters = statics.getGameParameters();
    for (const char* category : {"CROP", "RAW_PRODUCT", "PRODUCT"}) {
        // Every draw is then exactly 5, while the range ends at 0.3, so repeated drawing can never
        // hit it.
        parameters[std::string(category) + "_DISCOUNT_MEAN"].value = 5;
        parameters[std::string(category) + "_DISCOUNT_SD"].value = 0;
    }
    TruckOrderGenerator generator;
    ASSERT_TRUE(generator.init(parameters, statics.getItemStaticDatas()));
    farmtest::LogCapture log;
    std::unique_ptr<TruckMission> mission = generator.getRandomTruckMission(6);
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(log.contains("the nearest bound is used"));
    // A discount of 0.3: each unit pays 70 % of its price.
    const TruckMissionItem& line = *mission->items[0];
    const float price = statics.getItemStaticDatas().at(line.item_id)->price;
    EXPECT_NEAR(line.reward_coin, 0.7 * price, 1.0);
}

}  // namespace
