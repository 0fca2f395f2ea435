/*
 * Checks how a built-in character's daily store is turned into the JSON of an ordinary market
 * response. The conversion is tested as text, as escaped text that is parsed again, and as a
 * document handed to a SaleOrderManager, whose shop is then read slot by slot. Expected creation
 * times come from the fixture's fixed kNowMs and not from the real clock.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "game/data/orders/daily_store_market.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/static/time_util.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Empty markets behind SaleOrderManager::getInstance() for the test.
class FreshSales : public SaleOrderManager {
public:
    // The object makes itself the shared instance and its destructor clears that again, so as a
    // local variable it never leaves a pointer to a dead manager behind.
    FreshSales() { replaceInstance(this); }
    ~FreshSales() override { replaceInstance(nullptr); }
};

rapidjson::Document parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return document;
}

class DailyStoreMarketTest : public farmtest::OrdersTest {
protected:
    // Stands for create_time in the expected texts, which match only while the converter's clock
    // reads kNowMs.
    const std::string now = TimeUtil::converTimeToServerTimestamp(kNowMs, 8);
};

TEST_F(DailyStoreMarketTest, TheStoreBecomesTheTextOfAMarketResponse) {
    // One position is a number and the other is text. Both come out as text, and the position also
    // serves as market_transition_id.
    const rapidjson::Document store = parse(R"([
        {"position":0,"quantity":5,"price":20,"item_id":"crop-01","available":true},
        {"position":"3","quantity":2,"price":9,"item_id":"crop-02","available":false}])");
    const std::string slot0 =
        R"({"market_transition_id":"0","quantity":"5","price":"20","create_time":")" + now +
        R"(","advertise_end_timestamp":"0","market_id":"npc_randy-market-1","position":"0",)"
        R"("item_id":"crop-01","seller_user_id":"npc_randy","buyer_user_id":"",)"
        R"("buyer_facebook_id":""})";
    // An entry that is no longer available gets the buyer NPC-buyer, while slot 0 keeps an empty
    // one. The buyer is what marks it as sold.
    const std::string slot3 =
        R"({"market_transition_id":"3","quantity":"2","price":"9","create_time":")" + now +
        R"(","advertise_end_timestamp":"0","market_id":"npc_randy-market-1","position":"3",)"
        R"("item_id":"crop-02","seller_user_id":"npc_randy","buyer_user_id":"NPC-buyer",)"
        R"("buyer_facebook_id":""})";
    EXPECT_EQ(DailyStoreMarket::convertDailyStoreToSaleOrderStr(store[0], "npc_randy"), slot0);
    // Compares the whole text, so the order of the members counts too. The capacity is 6 although
    // the store has only two entries.
    EXPECT_EQ(DailyStoreMarket::convertDailyStoreToMarketStr(store, "npc_randy"),
              R"({"data":{"market_id":"npc_randy-market-1","capacity":"6","user_id":"npc_randy",)"
              R"("slots":[)" +
                  slot0 + "," + slot3 + R"(],"timestamp":""}})");
}

TEST_F(DailyStoreMarketTest, ServerTextsAreEscapedNotPasted) {
    // Inside the raw string these are JSON escapes, so the parsed item id is a"b\c. Pasted
    // unescaped into the result, its quote would end the string early.
    const rapidjson::Document store =
        parse(R"([{"position":1,"quantity":1,"price":1,"item_id":"a\"b\\c","available":true}])");
    const std::string text = DailyStoreMarket::convertDailyStoreToMarketStr(store, "npc\"x");
    const rapidjson::Document market = parse(text);
    ASSERT_FALSE(market.HasParseError()) << text;
    EXPECT_STREQ(market["data"]["user_id"].GetString(), "npc\"x");
    EXPECT_STREQ(market["data"]["slots"][0]["item_id"].GetString(), "a\"b\\c");
    EXPECT_EQ(market["data"]["slots"].Size(), 1u);
}

TEST_F(DailyStoreMarketTest, TheConvertedStoreIsTheCharactersMarketWithSoldEntries) {
    FreshSales sales;
    // Entries go to the slot of their position and not of their place in the list: crop-02 comes
    // third but lands in slot 3, and the text between them is dropped.
    const rapidjson::Document store = parse(R"([
        {"position":0,"quantity":5,"price":20,"item_id":"crop-01","available":true},
        "not an entry",
        {"position":3,"quantity":2,"price":9,"item_id":"crop-02","available":false}])");
    farmtest::LogCapture log;
    rapidjson::Document market;
    DailyStoreMarket::convertDailyStoreToMarket(store, "npc_randy", &market);
    EXPECT_TRUE(log.contains("Daily store entry is not an object; skipped"));
    sales.setData(PlayerRoadSideShopData::NPC, market);

    // Taken from the capacity and not from the number of orders, so slots without an entry exist
    // and return null, as slot 1 does below.
    EXPECT_EQ(sales.getNumOfSlot(PlayerRoadSideShopData::NPC), 6);
    RoadSideShopData* shop = sales.getShop(PlayerRoadSideShopData::NPC);
    EXPECT_EQ(shop->getMarketId(), "npc_randy-market-1");
    EXPECT_EQ(shop->getMarketUserId(), "npc_randy");
    ASSERT_NE(shop->getSaleOrder(0), nullptr);
    EXPECT_EQ(shop->getSaleOrder(0)->quantity, 5);
    EXPECT_EQ(shop->getSaleOrder(0)->price, 20);
    EXPECT_EQ(shop->getSaleOrder(0)->create_time, now);
    EXPECT_FALSE(sales.isOrderSold(PlayerRoadSideShopData::NPC, 0));
    EXPECT_TRUE(sales.isOrderSold(PlayerRoadSideShopData::NPC, 3));
    EXPECT_EQ(shop->getSaleOrder(3)->market_transition_id, "3");
    EXPECT_EQ(shop->getSaleOrder(1), nullptr);
}

TEST_F(DailyStoreMarketTest, AStoreThatIsNoListGivesAnEmptyMarket) {
    farmtest::LogCapture log;
    // Passes an object instead of a list. The result still has every member of a market, with an
    // empty slots array, so it can be read like any other.
    const std::string text =
        DailyStoreMarket::convertDailyStoreToMarketStr(parse(R"({"position":1})"), "npc_randy");
    EXPECT_TRUE(log.contains("Daily store is not an array"));
    EXPECT_EQ(text, R"({"data":{"market_id":"npc_randy-market-1","capacity":"6",)"
                    R"("user_id":"npc_randy","slots":[],"timestamp":""}})");
}

}  // namespace
