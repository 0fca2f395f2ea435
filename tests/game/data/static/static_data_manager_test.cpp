/*
 * Checks StaticDataManager from the JSON text given to setData through to the lookups that read
 * it. A load picks each record's type from the leading word of its key, fills tables for items,
 * world objects, levels, parameters and achievements, and derives what the levels unlock. The
 * fixture's tests start from one common text in a manager of their own; the last two tests build
 * managers for texts they write themselves. Unknown ids and broken parts give zero, null or empty
 * answers. Some answers depend on earlier calls: construction costs share one list, and ticket and
 * instant prices outlast a later load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/static/static_data_manager.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/support/log_capture.h"

namespace {

class StaticDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { farmtest::loadStaticDataFixture(&data); }

    // Turns the costs into texts such as "coin 100" at once, since the manager's list holds them
    // only until the next cost lookup.
    std::vector<std::string> costLines(const std::string& modelId, int owned) {
        std::vector<std::string> lines;
        for (const CostInfo& line : data.getWorldObjectConstructCost(modelId, owned)) {
            lines.push_back(line.item_id + " " + std::to_string(line.amount));
        }
        return lines;
    }

    // Gives level, id and quantity in that order, so "2 crop-03 2" is two of crop-03 at level 2.
    static std::vector<std::string> unlockLines(const std::vector<UnlockItem>& unlocks) {
        std::vector<std::string> lines;
        for (const UnlockItem& unlock : unlocks) {
            lines.push_back(std::to_string(unlock.level) + " " + unlock.item_id + " " +
                            std::to_string(unlock.quantity));
        }
        return lines;
    }

    StaticDataManager data;
};

TEST_F(StaticDataManagerTest, TheKindWordSelectsTheRecord) {
    const auto& items = data.getItemStaticDatas();
    const struct {
        const char* id;
        int kind;
    } itemKinds[] = {{"crop-01", KIND_CROP},
                     {"product-01-02", KIND_PRODUCT},
                     {"rawproduct-01", KIND_RAW_PRODUCT},
                     {"fruit-01", KIND_FRUIT},
                     {"supply-01-a", KIND_SUPPLY},
                     {"feed-01", KIND_FEED},
                     {"parts-a-01", KIND_PARTS}};
    for (const auto& c : itemKinds) {
        auto it = items.find(c.id);
        // ASSERT, because the next line dereferences the iterator and must not be reached with
        // end().
        ASSERT_NE(it, items.end()) << c.id;
        EXPECT_EQ(it->second->kind, c.kind) << c.id;
    }
    EXPECT_EQ(items.size(), 9u);
    // The leading word has to match as a whole: "expansionparts" ends in a known word, but no
    // record is made for it.
    EXPECT_EQ(items.count("expansionparts-01"), 0u) << "no keyword matches that kind word";

    // World objects: each answers the lookup of its own kind only.
    EXPECT_EQ(data.getProductinBuildingInitQueueNum("productionbuilding-farm"), 1);
    EXPECT_EQ(data.getWorldObjectConstructDuration("productionbuilding-01"), 3600);
    // The ranch building is loaded, as its capacity below shows, but a construction duration is
    // answered only for production buildings. Zero here can therefore mean another kind as well as
    // an unknown id.
    EXPECT_EQ(data.getWorldObjectConstructDuration("ranchbuilding-01"), 0);
    EXPECT_EQ(data.getRanchCapacity("ranchbuilding-01"), 6);
    EXPECT_EQ(data.getRanchCapacity("productionbuilding-01"), 0);
    EXPECT_EQ(data.getWorldObjectExp("productionbuilding-01"), 10);
    EXPECT_EQ(data.getWorldObjectExp("obstacle-01-a"), 3);
    EXPECT_EQ(data.getWorldObjectExp("storage-a"), 0) << "\"storage\" is no kind word";
    EXPECT_EQ(data.getMaxWorldObjectNum("storage-a", 5), 0);
}

TEST_F(StaticDataManagerTest, ItemLookupsReadDecimalTextAndUnknownIdsGiveZero) {
    EXPECT_EQ(data.getItemExp("crop-01"), 1);
    EXPECT_EQ(data.getInstantBuyItemPremium("supply-01-a"), 3);
    EXPECT_FLOAT_EQ(data.getItemPrice("crop-01"), 2.5f);
    EXPECT_FLOAT_EQ(data.getItemDiscountRate("crop-01"), 0.25f);
    EXPECT_EQ(data.getItemProduceDuration("product-01-02"), 300);
    EXPECT_EQ(data.getItemUnlockLevel("crop-02"), 3);
    // at() throws for an absent id, so a missing record fails the test instead of being read.
    const ItemStaticData& crop = *data.getItemStaticDatas().at("crop-01");
    EXPECT_EQ(crop.train_quantity_min, 1) << "decimal text truncated";
    EXPECT_EQ(crop.train_score_max, 8);
    EXPECT_FLOAT_EQ(crop.train_ratio, 0.5f);
    // The map holds the records by their common base. The cast is valid only because a key that
    // starts with "product" gets a ProductStaticData; code with an id it does not know has to look
    // at kind first.
    const auto& product =
        static_cast<const ProductStaticData&>(*data.getItemStaticDatas().at("product-01-02"));
    EXPECT_EQ(product.factory_model_id, "productionbuilding-01");
    const auto& supply =
        static_cast<const SupplyStaticData&>(*data.getItemStaticDatas().at("supply-01-a"));
    EXPECT_FLOAT_EQ(supply.drop_rate, 0.05f);

    // An id of a known kind without a record, an empty id, and a currency that has no item record
    // all take the same way out.
    for (const char* unknown : {"crop-99", "", "coin"}) {
        EXPECT_EQ(data.getItemExp(unknown), 0);
        EXPECT_EQ(data.getItemPrice(unknown), 0.0f);
        EXPECT_EQ(data.getItemUnlockLevel(unknown), 0);
        EXPECT_TRUE(data.getItemIngredients(unknown).empty());
    }
}

TEST_F(StaticDataManagerTest, IngredientsBelongToCropsProductsRawProductsAndFeeds) {
    const struct {
        const char* id;
        const char* ingredient;
        int quantity;
    } withIngredients[] = {{"crop-01", "crop-01", 1},
                           {"product-01-02", "crop-01", 3},
                           {"rawproduct-01", "feed-01", 1},
                           {"feed-01", "crop-01", 2}};
    for (const auto& c : withIngredients) {
        const auto& ingredients = data.getItemIngredients(c.id);
        ASSERT_EQ(ingredients.size(), 1u) << c.id;
        EXPECT_EQ(ingredients[0].item_id, c.ingredient) << c.id;
        EXPECT_EQ(ingredients[0].quantity, c.quantity) << c.id;
    }
    // The first three are of kinds that carry no ingredients. crop-02 is of a kind that may, yet
    // has none, and the answer is the same empty list.
    for (const char* id : {"fruit-01", "supply-01-a", "parts-a-01", "crop-02"}) {
        EXPECT_TRUE(data.getItemIngredients(id).empty()) << id;
    }
}

// Crops and plants give 0, coins and tickets give 2, and whatever else comes gives 1, including
// unknown words, an empty id and one that starts with the dash. The function is static and works
// from the id alone, so an id needs no record to get an answer.
TEST_F(StaticDataManagerTest, StorageTypesFollowTheKindWord) {
    const struct {
        const char* id;
        int store;
    } cases[] = {{"premium-coin", 2},
                 {"coin", 2},
                 {"ticket-01", 2},
                 {"crop-03", 0},
                 {"plant-01", 0},
                 {"rawproduct-01", 1},
                 {"feed-01", 1},
                 {"parts-a-01", 1},
                 {"gem", 1},
                 {"", 1},
                 {"-x", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(StaticDataManager::getItemStorageType(c.id), c.store) << c.id;
    }
}

TEST_F(StaticDataManagerTest, AllowedNumbersFollowCostsAndTheFieldPlotTable) {
    // The number of plots holds between the steps: 6 at level 1 still applies at level 2, and 9 at
    // level 3 applies at level 4. The last cases cover the top, where 101 and 102 both give 129.
    const struct {
        int level;
        int plots;
    } plots[] = {{1, 6},   {2, 6},   {3, 9},   {4, 9},     {5, 12},    {48, 75},
                 {49, 78}, {50, 78}, {51, 80}, {100, 128}, {101, 129}, {102, 129}};
    for (const auto& c : plots) {
        EXPECT_EQ(data.getMaxWorldObjectNum("productionbuilding-farm", c.level), c.plots)
            << c.level;
    }
    // For other buildings the number steps up at the unlock levels of the cost entries: none at
    // level 2, one from 3, still one at 6 and two from 7. Level 20 shows that nothing is added
    // after the last entry.
    const struct {
        int level;
        int machines;
    } machines[] = {{2, 0}, {3, 1}, {6, 1}, {7, 2}, {20, 2}};
    for (const auto& c : machines) {
        EXPECT_EQ(data.getMaxWorldObjectNum("productionbuilding-01", c.level), c.machines)
            << c.level;
    }
    EXPECT_EQ(data.getMaxWorldObjectNum("ranchbuilding-01", 4), 2);
    EXPECT_EQ(data.getMaxWorldObjectNum("productproducer-01", 1), 6);
    EXPECT_EQ(data.getMaxWorldObjectNum("decoration-001", 1), 99999);
    // Obstacles, items and ids without a record answer 0 instead of failing.
    EXPECT_EQ(data.getMaxWorldObjectNum("obstacle-01-a", 10), 0);
    EXPECT_EQ(data.getMaxWorldObjectNum("crop-01", 10), 0);
    EXPECT_EQ(data.getMaxWorldObjectNum("productionbuilding-99", 10), 0);

    EXPECT_EQ(data.getWorldObjectUnlockLevel("productionbuilding-01"), 3);
    EXPECT_EQ(data.getWorldObjectUnlockLevel("ranchbuilding-01"), 1);
    EXPECT_EQ(data.getWorldObjectUnlockLevel("decoration-002"), 3);
    // The farm answers 0 although six are allowed at level 1, because its numbers come from the
    // plot table. An unlock level of 0 therefore does not tell whether something can be built.
    EXPECT_EQ(data.getWorldObjectUnlockLevel("productionbuilding-farm"), 0);
    EXPECT_EQ(data.getWorldObjectUnlockLevel("obstacle-01-a"), 0);
}

TEST_F(StaticDataManagerTest, ConstructionPricesDependOnKindAndNumberOwned) {
    using Lines = std::vector<std::string>;
    // The number owned picks the cost entry: with none owned the first price of 100 applies, with
    // one owned the second of 500. Beyond the last entry that price stays, so 2 and 9 owned still
    // give 500.
    EXPECT_EQ(costLines("productionbuilding-01", 0), Lines{"coin 100"});
    EXPECT_EQ(costLines("productionbuilding-01", 1), Lines{"coin 500"});
    EXPECT_EQ(costLines("productionbuilding-01", 2), Lines{"coin 500"});
    EXPECT_EQ(costLines("productionbuilding-01", 9), Lines{"coin 500"});
    EXPECT_EQ(costLines("ranchbuilding-01", 1), Lines{"coin 200"});
    EXPECT_EQ(costLines("productproducer-01", 0), Lines{"coin 30"});
    EXPECT_EQ(costLines("productionbuilding-farm", 40), Lines{"coin 1"});
    // Decorations can be priced in coins, premium coins or tickets, so the caller has to read the
    // item id of the line along with the amount.
    EXPECT_EQ(costLines("decoration-001", 3), Lines{"coin 80"});
    EXPECT_EQ(costLines("decoration-002", 3), Lines{"premium-coin 7"});
    EXPECT_EQ(costLines("decoration-003", 0), Lines{"ticket-01 2"});
    // Something without a price gives an empty list and not a line with amount 0, so the first
    // element must not be read unchecked.
    EXPECT_TRUE(costLines("obstacle-01-a", 0).empty());
    EXPECT_TRUE(costLines("crop-01", 0).empty());
    EXPECT_TRUE(costLines("decoration-999", 0).empty());

    // One list, refilled by each call.
    const std::vector<CostInfo>* first = &data.getWorldObjectConstructCost("decoration-001", 0);
    // Two different models give the same address. Whoever needs both prices has to copy the first
    // before asking for the second.
    EXPECT_EQ(first, &data.getWorldObjectConstructCost("productionbuilding-01", 0));
}

TEST_F(StaticDataManagerTest, LevelsAreReadByNameWhateverTheirOrderInTheText) {
    // Levels are filled from 1 upwards and the table ends at the first gap, so finding level 3
    // also covers levels 1 and 2, which are dereferenced below.
    ASSERT_NE(data.getLevelUpStaticData(3), nullptr);
    EXPECT_EQ(data.getLevelUpStaticData(1)->level_up_exp, 10);
    EXPECT_EQ(data.getLevelUpStaticData(2)->level_up_exp, 40);
    EXPECT_EQ(data.getLevelUpStaticData(3)->level_up_exp, 90);
    EXPECT_EQ(data.getLevelUpStaticData(2)->coin, 20);
    EXPECT_EQ(unlockLines(data.getLevelUpStaticData(2)->items),
              std::vector<std::string>{"2 crop-03 2"});
    EXPECT_EQ(data.getOrderAllowNum(2), 4);
    EXPECT_EQ(data.getTrashOrderDuration(3), 900);
    EXPECT_EQ(data.getInstantTrashOrderPremiunCoin(1), 2);

    farmtest::LogCapture log;
    // Levels count from 1, so 0 is as far outside the table as 4. The two null answers and the
    // order count for level 99 make up the three log lines.
    EXPECT_EQ(data.getLevelUpStaticData(0), nullptr);
    EXPECT_EQ(data.getLevelUpStaticData(4), nullptr);
    EXPECT_EQ(data.getOrderAllowNum(99), 0);
    EXPECT_EQ(log.count("outside the level table"), 3u);
}

TEST_F(StaticDataManagerTest, UnlocksAreDerivedBelowTheLastLevel) {
    using Lines = std::vector<std::string>;
    // Parts, unlock level 0 and the last level's unlocks are never listed.
    EXPECT_EQ(unlockLines(data.getLevelUpStaticData(1)->item_unlocks),
              (Lines{"1 crop-01 0", "1 feed-01 0", "1 fruit-01 0"}));
    // The quantity of these derived item unlocks is 0; the items granted on reaching the level are
    // a separate list with quantities of their own.
    EXPECT_EQ(unlockLines(data.getLevelUpStaticData(2)->item_unlocks),
              (Lines{"2 crop-03 0", "2 product-01-02 0"}));
    // crop-02 unlocks at level 3, but that is the last level here, so it is not listed.
    EXPECT_TRUE(data.getLevelUpStaticData(3)->item_unlocks.empty());

    // ranchbuilding-01 has unlock level 1, yet level 1 lists no object.
    EXPECT_TRUE(data.getLevelUpStaticData(1)->object_unlocks.empty());
    EXPECT_EQ(unlockLines(data.getLevelUpStaticData(2)->object_unlocks),
              Lines{"2 productionbuilding-02 1"});
    // The plot table goes from 6 at level 2 to 9 at level 3, hence 3 more. Unlike other unlocks,
    // added plots are listed at the last level too: productionbuilding-01 also opens at level 3
    // and does not appear.
    EXPECT_EQ(unlockLines(data.getLevelUpStaticData(3)->object_unlocks),
              Lines{"3 productionbuilding-farm 3"});
}

TEST_F(StaticDataManagerTest, ParametersAchievementsAndInstantPrices) {
    const auto& parameters = data.getGameParameters();
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.at("ACTION_SEND_TIME").id, "ACTION_SEND_TIME");
    EXPECT_FLOAT_EQ(parameters.at("ACTION_SEND_TIME").value, 3.0f);

    const auto& achievements = data.getAchievementStaticDatas();
    ASSERT_EQ(achievements.size(), 1u);
    const auto& tiers = achievements.at("achievement-05").tiers;
    ASSERT_EQ(tiers.size(), 3u);
    // Tiers are numbered from 1 in the data but stored from 0, so index 1 holds the tier whose id
    // ends in 2.
    EXPECT_EQ(tiers[1].achievement_model_id, "achievement-05-2");
    EXPECT_EQ(tiers[1].is_persistent, 1);
    EXPECT_EQ(tiers[2].amount, 30);

    EXPECT_EQ(data.getInstantFinishPremiumCost(3600), 12);
    // Only a duration that is listed in the data has a price, and there is no rounding to the
    // nearest. A 0 therefore means that no price was found, not that finishing is free.
    EXPECT_EQ(data.getInstantFinishPremiumCost(3599), 0) << "exact seconds only";

    EXPECT_EQ(data.getProducerHomeModelId("productproducer-01"), "ranchbuilding-01");
    // Asked a second time on purpose, as an answer remembered from the first lookup has to be the
    // same.
    EXPECT_EQ(data.getProducerHomeModelId("productproducer-01"), "ranchbuilding-01");
    EXPECT_EQ(data.getProducerHomeModelId("ranchbuilding-01"), "");
    EXPECT_EQ(data.getProducerHomeModelId("productproducer-09"), "");
}

TEST_F(StaticDataManagerTest, ALaterLoadReplacesTablesButTicketAndInstantPricesKeyByKey) {
    data.setData(std::string(
        R"({"data":{"decoration-003":{"world_object_model_id":"decoration-003","exp":"1",)"
        R"("sub_class":"decoration","initial_price":"5","premium_coin":"0",)"
        R"("price_increasement":"0","unlock_level":"1"}},)"
        R"("monetization_cost":{"m":{"second":"60","cost":"1"}}})"));
    // Sections that the new text leaves out are emptied, not kept from the fixture's load.
    EXPECT_TRUE(data.getItemStaticDatas().empty());
    EXPECT_TRUE(data.getGameParameters().empty());
    EXPECT_TRUE(data.getAchievementStaticDatas().empty());
    EXPECT_EQ(data.getWorldObjectExp("productionbuilding-01"), 0);
    EXPECT_EQ(data.getInstantFinishPremiumCost(60), 1);
    // The price for 60 seconds was added beside the earlier one for 3600, which the new text does
    // not mention.
    EXPECT_EQ(data.getInstantFinishPremiumCost(3600), 12);
    // The new record has an initial price of 5, but the ticket price from the first load is still
    // there and goes before it.
    EXPECT_EQ(costLines("decoration-003", 0), std::vector<std::string>{"ticket-01 2"});

    farmtest::LogCapture log;
    // The text ends inside an object. The decoration loaded just before is gone afterwards, so a
    // failed load does not fall back on the data that was there.
    data.setData(std::string("{\"data\": {"));
    EXPECT_TRUE(log.contains("Static data parse error"));
    EXPECT_EQ(data.getWorldObjectExp("decoration-003"), 0) << "a text that does not parse empties";
}

// A reload fills the records it keeps again where they are: nothing of the
// earlier load may show through, not a list element, not a member the new
// record lacks, not a looked-up ranch.
TEST(StaticDataManagerReloadTest, ARecordLoadedAgainKeepsNothingOfItsEarlierLoad) {
    // Builds a text with one crop, one producer and one ranch. The ranch's key varies while its id
    // field is always "x", so lookups by "ranchbuilding-01" or "ranchbuilding-02" succeed only
    // because records are filed under their key.
    const auto load = [](const std::string& ingredients, const std::string& cropExtra,
                         const std::string& homeOfTheCow) {
        return R"({"data":{"crop-01":{"item_id":"crop-01","sub_class":"crop","price":"2",)" +
               cropExtra + R"("ingredients":[)" + ingredients + R"(]},)" +
               R"("productproducer-01":{"world_object_model_id":"productproducer-01",)"
               R"("exp":"1","sub_class":"producer","costs":[]},)"
               R"(")" +
               homeOfTheCow +
               R"(":{"world_object_model_id":"x","exp":"1","sub_class":"ranch_building",)"
               R"("capacity":"6","producer_model_id":"productproducer-01","costs":[]}}})";
    };
    // The first load has two ingredients, one with a long id; the second has a single one with the
    // id "i". Filling the same record again must therefore shorten both the list and the text in
    // it.
    const std::string two = R"({"ingredient_id":"crop-01.1-a-long-id","item_id":"crop-01",)"
                            R"("quantity":"1","consist_of_item_id":"crop-01"},)"
                            R"({"ingredient_id":"crop-01.2","item_id":"crop-02","quantity":"3",)"
                            R"("consist_of_item_id":"crop-02"})";
    const std::string one = R"({"ingredient_id":"i","item_id":"crop-09","quantity":"2",)"
                            R"("consist_of_item_id":"crop-09"})";
    StaticDataManager data;
    data.setData(load(two, R"("train_ratio":"0.5","exp":"4",)", "ranchbuilding-01"));
    ASSERT_EQ(data.getItemIngredients("crop-01").size(), 2u);
    // This lookup matters beyond its own check: it makes the manager find the ranch before the
    // reload, so that a remembered answer would show up as wrong afterwards.
    ASSERT_EQ(data.getProducerHomeModelId("productproducer-01"), "ranchbuilding-01");

    data.setData(load(one, "", "ranchbuilding-02"));
    const std::vector<Ingredient>& ingredients = data.getItemIngredients("crop-01");
    ASSERT_EQ(ingredients.size(), 1u);
    EXPECT_EQ(ingredients[0].ingredient_id, "i");
    EXPECT_EQ(ingredients[0].item_id, "crop-09");
    EXPECT_EQ(ingredients[0].quantity, 2);
    // The first load gave exp 4 and train_ratio 0.5. The second names neither, so both have to go
    // back to zero.
    EXPECT_EQ(data.getItemExp("crop-01"), 0);
    EXPECT_EQ(data.getItemStaticDatas().at("crop-01")->train_ratio, 0.0f);
    // The producer itself is unchanged, but its home now has another key, so the answer from
    // before the reload must not be used again.
    EXPECT_EQ(data.getProducerHomeModelId("productproducer-01"), "ranchbuilding-02");
    EXPECT_EQ(data.getRanchCapacity("ranchbuilding-01"), 0) << "gone from the new load";
    EXPECT_EQ(data.getRanchCapacity("ranchbuilding-02"), 6);
}

TEST(StaticDataManagerMalformedTest, BrokenPartsAreSkippedAndTheRestIsRead) {
    // Each text breaks a different part and names the log line expected for it. Numbered parts may
    // not have gaps: with "_1" and "_3" the level table ends at 1, and the level after the gap is
    // not moved up.
    const struct {
        const char* text;
        const char* logged;
    } documents[] = {
        {"[]", "Static data is not a JSON object"},
        {"\"static\"", "Static data is not a JSON object"},
        {R"({"data":"x","game_parameter":[],"level_setting":7})", "has the wrong kind"},
        {R"({"data":{"crop-01":[],"obstacle-01":{}}})", "\"crop-01\" is not an object"},
        {R"({"data":{"productionbuilding-01":{"costs":[1,{"amount":"2","unlock_level":"1","cost":"9"}]}}})",
         "an element of \"costs\" is not an object"},
        {R"({"data":{"product-01":{"ingredients":"x","factory_model_id":5}}})",
         "\"ingredients\" has the wrong kind"},
        {R"({"level_setting":{"_1":{},"_3":{}}})", "the level table ends at level 1"},
        {R"({"achievement":{"achievement-01":{"_1":{}}}})", "lacks tier _2"},
        {R"({"ticket_cost":{"decoration-001":{},"decoration-002":[3]}})", "is not an array"},
        {R"({"monetization_cost":{"m":3},"game_parameter":{"p":"x"}})", "is not an object"},
    };
    // A new manager for every text, so nothing from an earlier one can answer. The farm gives 0 at
    // level 3, not the 9 of the plot table, because none of these texts has a farm record.
    for (const auto& document : documents) {
        StaticDataManager data;
        farmtest::LogCapture log;
        data.setData(std::string(document.text));
        EXPECT_TRUE(log.contains(document.logged)) << document.text;
        // Every lookup still answers safely.
        EXPECT_EQ(data.getMaxWorldObjectNum("productionbuilding-farm", 3), 0);
        EXPECT_EQ(data.getOrderAllowNum(1), 0) << "no document names an order count";
    }

    StaticDataManager data;
    farmtest::LogCapture log;
    // Here sound and broken parts stand side by side in one text, to show that a fault costs only
    // the part it is in.
    data.setData(std::string(
        R"({"data":{"productionbuilding-01":{"costs":[1,{"amount":"2","unlock_level":"1","cost":"9"}]},)"
        R"("product-01":{"ingredients":"x"}},"level_setting":{"_1":{},"x":{}}})"));
    // The stray 1 in the costs is passed over. The entry after it has amount 2 and unlock level 1,
    // so two are allowed at level 1.
    EXPECT_EQ(data.getMaxWorldObjectNum("productionbuilding-01", 1), 2) << "the good cost is kept";
    // The record is kept although its ingredients are unusable, and its kind comes from the key,
    // as it has no other member to tell it.
    EXPECT_EQ(data.getItemStaticDatas().at("product-01")->kind, KIND_PRODUCT);
    // An empty object still counts as a level, so "_1" exists. The member "x" is not a level name
    // and adds nothing, which leaves level 2 null.
    EXPECT_NE(data.getLevelUpStaticData(1), nullptr);
    EXPECT_EQ(data.getLevelUpStaticData(2), nullptr);
}

}  // namespace
