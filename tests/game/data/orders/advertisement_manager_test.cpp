/*
 * Feeds adverts to an AdvertisementManager and reads back its two lists. setData fills the pending
 * list, and convertData, called when the newspaper opens, turns it into the shown list without the
 * player's own adverts. Most tests call setData with a document built by the helpers here; the
 * polling test goes through update and a fake HTTP transport instead. The account id is a global
 * that decides which adverts count as the player's own, so the fixture sets and restores it.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "game/data/orders/advertisement_manager.h"
#include "game/data/static/game_globals.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// One advert order as the server sends it; seller "me" is the player.
std::string advert(const std::string& id, const std::string& seller) {
    // Numbers are written as quoted text. The seller is used four times: amy gives the market id
    // amy-market-1, the seller id amy, the name "amy Farm", and no buyer.
    return R"({"market_transition_id":")" + id +
           R"(","quantity":"3","price":"45","create_time":"2017-05-03 14:07:09",)"
           R"("advertise_end_timestamp":"1493802429000","market_id":")" +
           seller + R"(-market-1","position":"2","item_id":"crop-01","seller_user_id":")" + seller +
           R"(","buyer_user_id":"","seller":{"name":")" + seller + R"( Farm","user_level":"8"}})";
}

std::string response(const std::vector<std::string>& adverts) {
    std::string list;
    // The comma goes before each entry but the first, so no adverts give {"data":[]} and not a
    // stray comma.
    for (const std::string& entry : adverts) list += (list.empty() ? "" : ",") + entry;
    return "{\"data\":[" + list + "]}";
}

rapidjson::Document parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return document;
}

// Keeps the order of the shown list, so the comparisons check the order as well as the ids.
std::vector<std::string> shownIds(const AdvertisementManager& adverts) {
    std::vector<std::string> ids;
    for (const auto& order : adverts.getSaleOrders()) ids.push_back(order->market_transition_id);
    return ids;
}

class AdvertisementManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The id is shared by the whole test program, so the old value is put back for tests that
        // run later.
        previousAccount = account_user_id;
        account_user_id = "me";
    }
    void TearDown() override { account_user_id = previousAccount; }

    std::string previousAccount;
    // gtest builds a new fixture for each test, so both lists start empty.
    AdvertisementManager adverts;
};

TEST_F(AdvertisementManagerTest, RoadsideAdvertConstants) {
    struct Constant {
        const char* name;
        int value;
        int expected;
    };
    // The timers are in seconds: 10800 is three hours and 300 is five minutes.
    const Constant constants[] = {
        {"_advTimer (s)", _advTimer, 10800},
        {"_freeAdvTimer (s)", _freeAdvTimer, 300},
        {"_advColddownDiamond", _advColddownDiamond, 1},
        {"_roadsideShopDropItemDiamond", _roadsideShopDropItemDiamond, 1},
        {"_roadsideShopAddNewBoxDiamond", _roadsideShopAddNewBoxDiamond, 5},
        {"MAX_NEWS_NUM", AdvertisementManager::MAX_NEWS_NUM, 60},
    };
    for (const Constant& c : constants) EXPECT_EQ(c.expected, c.value) << c.name;
}

TEST_F(AdvertisementManagerTest, TheNewspaperShowsOtherSellersOnlyWhenItOpens) {
    adverts.setData(
        parse(response({advert("a1", "amy"), advert("m1", "me"), advert("b1", "bob")})));
    EXPECT_TRUE(adverts.getSaleOrders().empty()) << "pending until the newspaper opens";
    // The player's own advert is still counted among the three, so it is convertData that filters
    // it and not setData.
    ASSERT_EQ(3u, adverts.getPendingSaleOrders().size());

    adverts.convertData();
    EXPECT_EQ((std::vector<std::string>{"a1", "b1"}), shownIds(adverts));
    EXPECT_TRUE(adverts.getPendingSaleOrders().empty());

    const SaleOrder& order = *adverts.getSaleOrders()[0];
    EXPECT_EQ(3, order.quantity);
    EXPECT_EQ(45, order.price);
    EXPECT_EQ("2017-05-03 14:07:09", order.create_time);
    // This value is far beyond 32 bits, so the text has to be read as a 64-bit number.
    EXPECT_EQ(1493802429000LL, order.advertise_end_timestamp);
    EXPECT_EQ("amy-market-1", order.market_id);
    EXPECT_EQ(2, order.position);
    EXPECT_EQ("crop-01", order.item_id);
    EXPECT_EQ("amy", order.seller_user_id);
    EXPECT_EQ("", order.buyer_user_id);
    ASSERT_NE(nullptr, order.seller);
    EXPECT_EQ("amy Farm", order.seller->name);
    EXPECT_EQ(8, order.seller->user_level);
    EXPECT_FALSE(order.visited);

    // An empty answer leaves the newspaper as it was.
    adverts.setData(parse(response({})));
    adverts.convertData();
    EXPECT_EQ((std::vector<std::string>{"a1", "b1"}), shownIds(adverts));

    // A later answer replaces what is pending, not what is shown.
    adverts.setData(parse(response({advert("c1", "cat")})));
    adverts.setData(parse(response({advert("d1", "dan")})));
    EXPECT_EQ((std::vector<std::string>{"a1", "b1"}), shownIds(adverts));
    adverts.convertData();
    EXPECT_EQ((std::vector<std::string>{"d1"}), shownIds(adverts));

    // Only the player's own adverts: the newspaper empties.
    adverts.setData(parse(response({advert("m2", "me")})));
    adverts.convertData();
    // Unlike the empty answer above, this one did leave an advert pending, so the shown list is
    // replaced, and the filter leaves nothing in it.
    EXPECT_TRUE(adverts.getSaleOrders().empty());
}

TEST_F(AdvertisementManagerTest, MalformedAdvertsAreLoggedAndSkipped) {
    rapidjson::Document noSeller = parse(advert("x1", "amy"));
    noSeller.RemoveMember("seller");
    rapidjson::Document numbers = parse(advert("n1", "amy"));
    // Real JSON numbers in place of quoted text, with values that differ from those advert writes,
    // so a leftover default would be noticed.
    numbers["quantity"].SetInt(7);
    numbers["advertise_end_timestamp"].SetInt64(1493802429001LL);

    // Turns a changed document back into text, so that response can join it with the other
    // entries.
    auto text = [](const rapidjson::Document& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return std::string(buffer.GetString());
    };

    farmtest::LogCapture log;
    // Five entries, of which two survive: index 0 is a bare number, 1 has no seller, 2 is n1, 3 is
    // a1, and 4 repeats the id a1.
    adverts.setData(parse(
        response({"7", text(noSeller), text(numbers), advert("a1", "amy"), advert("a1", "bob")})));
    adverts.convertData();
    EXPECT_EQ((std::vector<std::string>{"n1", "a1"}), shownIds(adverts));
    EXPECT_EQ(adverts.getSaleOrders()[1]->seller->name, "amy Farm") << "the first of an id is kept";
    EXPECT_TRUE(log.contains("adverts[4]: advert a1 is listed twice; skipped"));
    EXPECT_EQ(7, adverts.getSaleOrders()[0]->quantity) << "JSON numbers read like decimal text";
    EXPECT_EQ(1493802429001LL, adverts.getSaleOrders()[0]->advertise_end_timestamp);
    EXPECT_TRUE(log.contains("not an object"));
    EXPECT_TRUE(log.contains("seller"));

    // An answer without an order list empties only what was pending.
    adverts.setData(parse(response({advert("b1", "bob")})));
    // Both answers are valid JSON of the wrong shape: data is an object in one, and the root is an
    // array in the other. Either way b1 must not reach the newspaper.
    adverts.setData(parse(R"({"data":{}})"));
    adverts.setData(parse("[]"));
    adverts.convertData();
    EXPECT_EQ((std::vector<std::string>{"n1", "a1"}), shownIds(adverts));
}

TEST_F(AdvertisementManagerTest, PollsTheServerOnceMoreThanAMinuteHasPassed) {
    farmtest::HttpSandbox http;
    // 30 + 30 is exactly 60, and the limit has to be exceeded. The 0.5 further down brings the sum
    // to 60.5 and sends the request.
    adverts.update(30.0f);
    adverts.update(30.0f);
    http.deliver();
    EXPECT_EQ(0u, http.transport().requestCount()) << "60 s is not more than 60 s";

    // The list sits two levels deeper than in the other tests: response brings its own data
    // member, which is wrapped in advertisement and then in an outer data.
    http.transport().pushReply(
        200, "{\"data\":{\"advertisement\":" + response({advert("a1", "amy")}) + "}}");
    adverts.update(0.5f);
    http.deliver();
    ASSERT_EQ(1u, http.transport().requestCount());
    EXPECT_EQ("http://127.0.0.1:9/brackenly_1/bundle/cargo/advertisement/1/me",
              http.transport().requests()[0].url);
    ASSERT_EQ(1u, adverts.getPendingSaleOrders().size());

    // The timer starts again from 0; failed answers are dropped silently.
    http.transport().pushReply(404, "{}");
    http.transport().pushReply(200, "not json");
    // 59 sends nothing, 59 + 2 = 61 sends the second request, and a fresh 61 sends the third.
    // Without the restart at 0, the 59 would send one too and the count would be 4.
    adverts.update(59.0f);
    adverts.update(2.0f);
    adverts.update(61.0f);
    http.deliver();
    EXPECT_EQ(3u, http.transport().requestCount());
    // Neither the 404 nor the unreadable body touched the pending list, so the advert from the
    // first answer is still there to be shown.
    adverts.convertData();
    EXPECT_EQ((std::vector<std::string>{"a1"}), shownIds(adverts));
}

}  // namespace
