/*
 * Exercises the player's item stores, silo, barn and other, through StorageDataManager: room
 * tests, additions, sets, sorting, login stocks and the demo stock. Items are addressed by an id,
 * whose kind picks the store, or by an explicit store number, and both forms are checked. The
 * tryAdd calls answer whether a change would fit and alter nothing, while the add and set calls
 * change quantities without asking, so a caller has to test first. Capacity is read from building
 * records registered with the manager, and the currencies are taken from the user record when
 * stocks are loaded.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <climits>
#include <string>
#include <vector>

#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Registers two building records of capacity 50 before each test. The manager works on these very
// objects, so a test can change a capacity from either side. The user data is a separate object
// that matters just for the tests that load stocks, since those copy the currencies from it.
class StorageDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        silo.capacity = 50;
        barn.capacity = 50;
        storage.setSiloInfo(&silo);
        storage.setBarnInfo(&barn);
    }

    // Brings the store's total to exactly n with one line.
    void fillSilo(int n) { storage.setSiloItemQtyByID("crop-02", n); }

    // Passes the inner user object directly, without the response around it, and writes the
    // numbers as decimal text as the reader expects. It must run before setStocks or setData,
    // because these read the coins from the record at that moment.
    void giveUserRecord(int coin, int premiumCoin) {
        rapidjson::Document user;
        const std::string json = R"({"user_id":"u1","facebook_id":"","exp":"0","coin":")" +
                                 std::to_string(coin) + R"(","premium_coin":")" +
                                 std::to_string(premiumCoin) +
                                 R"(","user_level":"3","register_timestamp":"2017-05-03 14:07:09",)"
                                 R"("latest_free_ad_timestamp":"0","next_drop_item":"",)"
                                 R"("drop_count":"0","email":"","name":"Farm","train_score":"0"})";
        user.Parse(json.c_str());
        users.setUserData(user, UserDataManager::PLAYER);
    }

    farmtest::FreshUserData users;
    farmtest::FreshStorage storage;
    StorageBuildingData silo;
    StorageBuildingData barn;
};

TEST_F(StorageDataManagerTest, SiloAndBarnTestTheWholeStoreAgainstCapacity) {
    struct Case {
        int total;
        int n;
        bool fits;
    };
    // A change fits when total plus n stays within 0 to 50. So 49 + 1 = 50 and 50 - 50 = 0 pass at
    // the edges, while 49 + 2 = 51 and 0 - 1 = -1 fail.
    const Case cases[] = {
        {49, 1, true},   {49, 2, false}, {0, -1, false}, {50, 0, true},
        {50, -50, true}, {0, 50, true},  {0, 51, false},
    };
    for (const Case& c : cases) {
        // The total sits on a crop-02 line while the question is about crop-01, which has no line
        // at this point. The answer can therefore come from nothing but the store's total.
        fillSilo(c.total);
        EXPECT_EQ(c.fits, storage.tryAddItemQtyByID("crop-01", c.n))
            << "total " << c.total << " + " << c.n;
        // The form with an explicit store must agree with the one that derives the store from the
        // id.
        EXPECT_EQ(c.fits, storage.tryAddItemQtyByID(ItemData::SILO, "crop-01", c.n));
    }

    // The test is on the store, not the item: 1 crop-01 and 48 crop-02 allow
    // taking 40 crop-01 away. Callers compare with the item's quantity.
    fillSilo(48);
    storage.addSiloItemQtyByID("crop-01", 1);
    EXPECT_TRUE(storage.tryAddItemQtyByID("crop-01", -40));
    // The total test passed since 49 - 40 = 9 is in range, yet the line still holds 1: asking does
    // not change it.
    EXPECT_EQ(1, storage.getItemQtyByID("crop-01"));

    // The barn has its own total and capacity.
    storage.setBarnItemQtyByID("feed-01", 50);
    EXPECT_FALSE(storage.tryAddItemQtyByID("feed-01", 1));
    // A barn item without a line still fits, because 50 + 0 does not exceed the capacity. The
    // other store answers differently for a missing line.
    EXPECT_TRUE(storage.tryAddItemQtyByID("product-01-02", 0));
}

TEST_F(StorageDataManagerTest, CapacityIsTheBuildingsRecord) {
    // The silo is full, so 25 more is refused at capacity 50 and fits exactly at 75, as 50 + 25 =
    // 75.
    fillSilo(50);
    EXPECT_FALSE(storage.tryAddItemQtyByID("crop-01", 25));
    // An upgrade through the manager writes the silo's own record.
    storage.setSiloInfoCapacity(75);
    EXPECT_EQ(75, silo.capacity);
    EXPECT_TRUE(storage.tryAddItemQtyByID("crop-01", 25));
    // Written to the record behind the manager's back and seen through its getter, which shows
    // that the manager keeps no copy of the number.
    barn.capacity = 120;
    EXPECT_EQ(120, storage.getBarnInfoCapacity());

    // Before the buildings register there is no capacity to fit into.
    storage.setSiloInfo(nullptr);
    storage.setBarnInfo(nullptr);
    EXPECT_EQ(0, storage.getSiloInfoCapacity());
    // With no record registered there is nowhere to store the 10, and the call must cope with
    // that. The silo still holds 50, so even adding 0 or taking 1 away leaves more than a capacity
    // of 0.
    storage.setSiloInfoCapacity(10);
    EXPECT_FALSE(storage.tryAddItemQtyByID("crop-01", 0));
    EXPECT_FALSE(storage.tryAddItemQtyByID("crop-01", -1));
    EXPECT_FALSE(storage.tryAddItemQtyByID("feed-01", 1));
}

TEST_F(StorageDataManagerTest, OtherStoreTestsTheLineUpToMaxItemCapacity) {
    // Pins the limit that the amounts below are built on: 990 + 9 = 999 fits and 990 + 10 = 1000
    // does not. At the lower end 990 - 990 = 0 fits and -1 does not.
    ASSERT_EQ(999, _maxItemCapacity);
    storage.addCoin(990);
    EXPECT_TRUE(storage.tryAddItemQtyByID("coin", 9));
    EXPECT_FALSE(storage.tryAddItemQtyByID("coin", 10));
    EXPECT_TRUE(storage.tryAddItemQtyByID(ItemData::OTHER, "coin", -990));
    EXPECT_FALSE(storage.tryAddItemQtyByID(ItemData::OTHER, "coin", -991));
    // No line, no room, whatever the amount.
    EXPECT_FALSE(storage.tryAddItemQtyByID("ticket-01", 0));
    // One premium coin would be far below the limit. It is refused because no such line has been
    // made.
    EXPECT_FALSE(storage.tryAddItemQtyByID(ItemData::OTHER, "premium-coin", 1));
}

TEST_F(StorageDataManagerTest, CurrencyTestsNeverLetALineGoNegative) {
    EXPECT_FALSE(storage.tryAddCoin(0)) << "no line yet";
    EXPECT_FALSE(storage.tryAddPremiumCoin(0));
    storage.addCoin(990);
    storage.addPremiumCoin(4);
    EXPECT_TRUE(storage.tryAddCoin(-990));
    EXPECT_FALSE(storage.tryAddCoin(-991));
    // The sum 990 + INT_MAX does not fit in an int. Wrapped, it would turn negative and be
    // refused, so the test must not add in plain int.
    EXPECT_TRUE(storage.tryAddCoin(INT_MAX)) << "only the floor is tested";
    EXPECT_TRUE(storage.tryAddPremiumCoin(-4));
    EXPECT_FALSE(storage.tryAddPremiumCoin(-5));
    // INT_MIN has no positive counterpart in an int, so a test that negates the amount would go
    // wrong here.
    EXPECT_FALSE(storage.tryAddPremiumCoin(INT_MIN));
    // All the questions above left both amounts as they were.
    EXPECT_EQ(990, storage.getCoin());
    EXPECT_EQ(4, storage.getPremiumCoin());
}

TEST_F(StorageDataManagerTest, AddingACurrencyWithoutALineMakesOneAtZeroOrMore) {
    // The false result says that there was no line before, not that nothing happened: the line is
    // made, and its start is raised from -5 to 0.
    EXPECT_FALSE(storage.addCoin(-5));
    EXPECT_TRUE(storage.isItemExists(ItemData::OTHER, "coin"));
    EXPECT_EQ(0, storage.getCoin());
    EXPECT_TRUE(storage.addCoin(7));
    EXPECT_TRUE(storage.addCoin(-3));
    EXPECT_EQ(4, storage.getCoin());

    // Again false on the first call, although the 6 coins do arrive. Callers must not take this
    // result as a failure to add.
    EXPECT_FALSE(storage.addPremiumCoin(6));
    EXPECT_EQ(6, storage.getPremiumCoin());
    // The changes test nothing: a spend the caller did not test goes below 0.
    EXPECT_TRUE(storage.addPremiumCoin(-10));
    // 6 - 10 = -4 is kept as it is. The floor at 0 applies when the line is created, not to later
    // changes.
    EXPECT_EQ(-4, storage.getPremiumCoin());
}

TEST_F(StorageDataManagerTest, AddAndSetOnPresentAndAbsentLines) {
    // In each row the result equals whether the line exists afterwards. An absent line is made
    // just for a positive amount, whereas a present one takes any number, including one that
    // leaves it below zero.
    struct Case {
        const char* name;
        bool present;
        bool set;  // setItemQtyByID instead of addItemQtyByID
        int n;
        bool result;
        bool lineAfter;
        int qtyAfter;
    };
    // Present lines start at 4.
    const Case cases[] = {
        {"add 0 to absent", false, false, 0, false, false, 0},
        {"add -2 to absent", false, false, -2, false, false, 0},
        {"add 1 to absent", false, false, 1, true, true, 1},
        {"add 0 to present", true, false, 0, true, true, 4},
        {"add -6 to present", true, false, -6, true, true, -2},
        {"set 0 on absent", false, true, 0, false, false, 0},
        {"set 3 on absent", false, true, 3, true, true, 3},
        {"set 0 on present", true, true, 0, true, true, 0},
        {"set -1 on present", true, true, -1, true, true, -1},
    };
    for (const Case& c : cases) {
        // Clears the line left by the previous row, without which the "absent" rows would start
        // with one.
        storage.init();
        if (c.present) storage.addItemQtyByID("feed-01", 4);
        const bool result =
            c.set ? storage.setItemQtyByID("feed-01", c.n) : storage.addItemQtyByID("feed-01", c.n);
        EXPECT_EQ(c.result, result) << c.name;
        EXPECT_EQ(c.lineAfter, storage.isItemExists(ItemData::BARN, "feed-01")) << c.name;
        // Reading an absent line gives 0, so the quantity alone cannot tell it from an empty line.
        // That is why existence is checked separately.
        EXPECT_EQ(c.qtyAfter, storage.getBarnItemQtyByID("feed-01")) << c.name;
    }
}

TEST_F(StorageDataManagerTest, IdsGoToTheStoreTheirKindNames) {
    storage.addItemQtyByID("crop-01", 1);
    storage.addItemQtyByID("plant-01", 2);
    storage.addItemQtyByID("feed-01", 3);
    storage.addItemQtyByID("ticket-01", 4);
    // crop and plant share the silo, giving 1 + 2 = 3. The barn's 3 is the feed line alone.
    EXPECT_EQ(3, storage.getNumOfItem(ItemData::SILO));
    EXPECT_EQ(3, storage.getNumOfItem(ItemData::BARN));
    EXPECT_EQ(4, storage.getOtherItemQtyByID("ticket-01"));
    // Naming a store confines the lookup to it: crop-01 is in the silo, and asking the barn does
    // not fall back to it.
    EXPECT_EQ(0, storage.getBarnItemQtyByID("crop-01"));

    // Store values outside 0..2 select nothing.
    for (int bad : {-1, 3, 7}) {
        // Each call that takes a store number has to check it before using it as an index. Readers
        // give 0 or an empty list, and the changing calls return false.
        EXPECT_EQ(0, storage.getItemQtyByID(bad, "crop-01"));
        EXPECT_EQ(0, storage.getNumOfItem(bad));
        EXPECT_FALSE(storage.addItemQtyByID(bad, "crop-01", 1));
        EXPECT_FALSE(storage.setItemQtyByID(bad, "crop-01", 1));
        EXPECT_FALSE(storage.tryAddItemQtyByID(bad, "crop-01", 0));
        EXPECT_TRUE(storage.getItems(bad).empty());
        EXPECT_TRUE(storage.getSortedList(bad, false).empty());
    }
}

TEST_F(StorageDataManagerTest, QuantitiesSaturateInsteadOfWrapping) {
    storage.setBarnItemQtyByID("feed-01", INT_MAX - 1);
    storage.addItemQtyByID("feed-01", 5);
    EXPECT_EQ(INT_MAX, storage.getBarnItemQtyByID("feed-01"));
    storage.setBarnItemQtyByID("feed-02", INT_MAX);
    // Two lines, each at INT_MAX, are summed here, so the total needs the same clamping as a
    // single line.
    EXPECT_EQ(INT_MAX, storage.getNumOfItem(ItemData::BARN));
    // A full store still refuses more rather than overflowing into room.
    barn.capacity = INT_MAX;
    // A sum clamped to INT_MAX would equal this capacity and seem to fit. The refusal requires
    // comparing the real sum.
    EXPECT_FALSE(storage.tryAddItemQtyByID("feed-01", INT_MAX));
}

TEST_F(StorageDataManagerTest, SortedListIsLargestFirstAndCanSkipEmptyLines) {
    storage.setBarnItemQtyByID("feed-01", 3);
    storage.setBarnItemQtyByID("feed-02", 9);
    // Makes one line at 0, and below, 1 - 3 = -2 makes a negative one. These are the two kinds of
    // line that the skipping form must leave out.
    storage.createNewItemData(ItemData::BARN, "parts-a-01", 0);
    storage.setBarnItemQtyByID("rawproduct-01", 5);
    storage.addBarnItemQtyByID("rawproduct-02", 1);
    storage.addBarnItemQtyByID("rawproduct-02", -3);

    std::vector<std::string> ids;
    for (const ItemData* line : storage.getSortedList(ItemData::BARN, true)) {
        ids.push_back(line->item_id);
    }
    EXPECT_EQ((std::vector<std::string>{"feed-02", "rawproduct-01", "feed-01"}), ids);

    // Without skipping, all five lines come back and the negative one sorts last, after the line
    // at 0.
    const std::vector<ItemData*> all = storage.getSortedList(ItemData::BARN, false);
    ASSERT_EQ(5u, all.size());
    EXPECT_EQ("feed-02", all.front()->item_id);
    EXPECT_EQ("rawproduct-02", all.back()->item_id);
    // The lines stay the store's.
    EXPECT_EQ(storage.getItems(ItemData::BARN).at("feed-02").get(), all.front());
}

TEST_F(StorageDataManagerTest, InsertMergesIntoAnExistingLineAndDropsBadStores) {
    // insertItem takes ownership of the line. The second call for the same id adds its 4 to the
    // existing 3 and does not replace the line.
    storage.insertItem(std::make_unique<ItemData>("feed-01", 3, ItemData::BARN));
    storage.insertItem(std::make_unique<ItemData>("feed-01", 4, ItemData::BARN));
    EXPECT_EQ(7, storage.getBarnItemQtyByID("feed-01"));
    EXPECT_EQ(1u, storage.getItems(ItemData::BARN).size());

    // The line's own storage type decides, not the id's kind.
    storage.insertItem(std::make_unique<ItemData>("feed-01", 2, ItemData::SILO));
    EXPECT_EQ(2, storage.getSiloItemQtyByID("feed-01"));

    // Store 9 does not exist and the next line is null. Both are dropped, and the barn's quantity
    // stays at 7.
    storage.insertItem(std::make_unique<ItemData>("feed-01", 5, 9));
    storage.insertItem(nullptr);
    EXPECT_EQ(7, storage.getBarnItemQtyByID("feed-01"));

    // A negative starting quantity is raised to 0, but the line is still created.
    storage.createNewItemData("crop-01", -8);
    EXPECT_TRUE(storage.isItemExists(ItemData::SILO, "crop-01"));
    EXPECT_EQ(0, storage.getSiloItemQtyByID("crop-01"));

    storage.eraseItem(ItemData::BARN, "feed-01");
    // Erasing an id that has no line does nothing.
    storage.eraseItem(ItemData::BARN, "absent");
    EXPECT_FALSE(storage.isItemExists(ItemData::BARN, "feed-01"));
}

TEST_F(StorageDataManagerTest, LoginStocksAreSortedByTheStorageRuleAndCurrenciesComeFromTheRecord) {
    giveUserRecord(120, 7);
    // Leftovers from an earlier session, a barn line and an icon in flight. Loading stocks must
    // clear both, or they would mix with the new login's items.
    storage.addBarnItemQtyByID("left-over", 5);
    storage.pushItemCollecting("feed-01");

    rapidjson::Document stocks;
    stocks.Parse(R"({"crop-01":"4","plant-01":"2","ticket-01":"1","feed-01":"6",)"
                 R"("coin":"99999","premium-coin":"500","nodash":"3","parts-a-01":"-2"})");
    farmtest::LogCapture log;
    storage.setStocks(stocks);

    EXPECT_EQ(4, storage.getSiloItemQtyByID("crop-01"));
    EXPECT_EQ(2, storage.getSiloItemQtyByID("plant-01"));
    EXPECT_EQ(1, storage.getOtherItemQtyByID("ticket-01"));
    EXPECT_EQ(6, storage.getBarnItemQtyByID("feed-01"));
    // An id without a kind word is an item like any other: the barn, where
    // every later lookup looks for it.
    EXPECT_EQ(3, storage.getItemQtyByID("nodash"));
    EXPECT_EQ(3, storage.getBarnItemQtyByID("nodash"));
    EXPECT_EQ(0, storage.getBarnItemQtyByID("parts-a-01"));
    EXPECT_FALSE(storage.isItemExists(ItemData::BARN, "left-over"));
    EXPECT_TRUE(storage.getItemsCollecting().empty());

    // The currencies are the record's; stock lines for them are ignored.
    EXPECT_EQ(120, storage.getCoin());
    EXPECT_EQ(7, storage.getPremiumCoin());
    EXPECT_FALSE(storage.isItemExists(ItemData::BARN, "premium-coin"));
    EXPECT_FALSE(storage.isItemExists(ItemData::SILO, "coin"));
    // The three lines are ticket-01 and the two currencies.
    EXPECT_EQ(3u, storage.getItems(ItemData::OTHER).size());
    EXPECT_EQ(2u, log.count("skipped"));
    EXPECT_TRUE(log.contains("parts-a-01"));
}

TEST_F(StorageDataManagerTest, MalformedStocksStillLeaveTheCurrencies) {
    giveUserRecord(15, 2);
    storage.addSiloItemQtyByID("crop-01", 1);
    rapidjson::Document stocks;
    // An array where an object belongs. The old silo line is still cleared and the currencies are
    // still set, so a bad reply leaves a usable purse.
    stocks.Parse(R"(["crop-01"])");
    farmtest::LogCapture log;
    storage.setStocks(stocks);
    EXPECT_EQ(0, storage.getNumOfItem(ItemData::SILO));
    EXPECT_EQ(15, storage.getCoin());
    EXPECT_EQ(2, storage.getPremiumCoin());
    EXPECT_TRUE(log.contains("stocks"));
}

TEST_F(StorageDataManagerTest, DemoStockIsFixedAndSettingItTwiceChangesNothing) {
    giveUserRecord(300, 25);
    // The second round finds the stock already there. Were the amounts added and not replaced, the
    // totals of 4 and 47 would double.
    for (int round = 0; round < 2; ++round) {
        storage.setData();
        EXPECT_EQ(300, storage.getCoin());
        EXPECT_EQ(25, storage.getPremiumCoin());
        // Six lines but a total of 4: some exist with nothing in them, as crop-06 does, so a line
        // count is not an item count.
        EXPECT_EQ(6u, storage.getItems(ItemData::SILO).size());
        EXPECT_EQ(4, storage.getNumOfItem(ItemData::SILO));
        EXPECT_TRUE(storage.isItemExists(ItemData::SILO, "crop-06"));
        EXPECT_EQ(0, storage.getSiloItemQtyByID("crop-06"));
        EXPECT_EQ(15u, storage.getItems(ItemData::BARN).size());
        EXPECT_EQ(47, storage.getNumOfItem(ItemData::BARN));
        EXPECT_EQ(10, storage.getBarnItemQtyByID("feed-01"));
        EXPECT_EQ(5, storage.getBarnItemQtyByID("feed-02"));
        EXPECT_EQ(8, storage.getBarnItemQtyByID("rawproduct-01"));
        EXPECT_EQ(5, storage.getBarnItemQtyByID("parts-a-03"));
        EXPECT_EQ(3, storage.getBarnItemQtyByID("parts-b-03"));
        EXPECT_EQ(1, storage.getBarnItemQtyByID("supply-02-c"));
    }
}

TEST_F(StorageDataManagerTest, FlyingIconListIsFirstInFirstOutAndEmptyPopsAreHarmless) {
    // A pop before any push must be a no-op, and so must the surplus one at the end of the test.
    storage.popItemCollecting();
    storage.pushItemCollecting("crop-01");
    storage.pushItemCollecting("feed-01");
    storage.popItemCollecting();
    ASSERT_EQ(1u, storage.getItemsCollecting().size());
    EXPECT_EQ("feed-01", storage.getItemsCollecting().front());
    storage.popItemCollecting();
    storage.popItemCollecting();
    EXPECT_TRUE(storage.getItemsCollecting().empty());
}

}  // namespace
