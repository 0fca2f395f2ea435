// What a modified client could send to the roadside market: adverts, drops
// and collections on another seller's box, and purchases it cannot pay for,
// has no room for, makes a second time or makes from itself. Each is refused
// on the sender's error topic (or answered as a conflict) and changes neither
// the order nor either player's coins, diamonds and goods.
#include "tests/server/game_client.h"
#include "tests/server/mqtt_client.h"
#include "tests/server/mqtt_fixture.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace servertest {
namespace {

// What a market command could change for a player.
struct Holdings {
    int64_t coin = 0;
    int64_t premium = 0;
    int64_t wheat = 0;

    bool operator==(const Holdings& o) const {
        return coin == o.coin && premium == o.premium && wheat == o.wheat;
    }
};

void PrintTo(const Holdings& h, std::ostream* os) {
    *os << "coin " << h.coin << ", diamonds " << h.premium << ", wheat " << h.wheat;
}

class MarketCheats : public ServerMqtt {
protected:
    // A registered player at the shop's level, connected as the game connects.
    struct Trader {
        std::unique_ptr<Player> player;
        std::unique_ptr<MqttTestClient> mqtt;
    };

    Trader trader(const std::vector<std::string>& extraTopics = {}) {
        Trader t;
        t.player = std::make_unique<Player>(*client, newAccountId());
        EXPECT_TRUE(t.player->registerAndLogin());
        setLevel(*t.player, 7);
        t.mqtt = std::make_unique<MqttTestClient>(t.player->id());
        connectPlayer(*t.mqtt, *t.player, extraTopics);
        return t;
    }

    static Holdings holdings(Player& p) {
        Reply user = p.userData();
        return {userNumber(user, "coin"), userNumber(user, "premium_coin"),
                stockOf(user, "crop-01")};
    }

    // Two wheat for four coins in the seller's first box; the order's id.
    std::string postWheat(Trader& seller) {
        const std::string id = newId(seller.player->id());
        EXPECT_EQ(send(*seller.mqtt, *seller.player, "post-transaction",
                       orderMember(id) +
                           ",\"item_id\":\"crop-01\",\"price\":\"4\",\"quantity\":\"2\","
                           "\"position\":\"0\",\"market_id\":\"" +
                           seller.player->id() + "-market-1\",\"seller_user_id\":\"" +
                           seller.player->id() + "\""),
                  marketTopic(seller.player->id()) + " post-transaction");
        return id;
    }

    static std::string orderMember(const std::string& id) {
        return "\"market_transaction_id\":\"" + id + "\"";
    }

    // The seller's market as a visitor reads it: its one order.
    const rapidjson::Value* onlyOrder(const std::string& sellerId, Reply& holder) {
        holder = client->get("/market/1/" + sellerId + "-market-1");
        const rapidjson::Value& slots = holder.data()["slots"];
        EXPECT_EQ(slots.Size(), 1u);
        return slots.Size() == 1 ? &slots[0] : nullptr;
    }

    static std::string refusedTo(const Trader& t) {
        return errorTopic(t.player->id()) + " mqtt-error";
    }
};

TEST_F(MarketCheats, AnotherSellersBoxTakesNoAdvertDropOrCollection) {
    Trader seller = trader();
    Trader intruder = trader();
    const std::string order = postWheat(seller);
    const Holdings sellerBefore = holdings(*seller.player);
    const Holdings intruderBefore = holdings(*intruder.player);
    const std::string own = orderMember(order);
    struct Case {
        const char* what;
        const char* type;
        std::string members;
    } cases[] = {
        {"a paid advert", "post-transaction-ad",
         own + ",\"timestamp\":\"" + std::to_string(nowMs()) + "\",\"is_instant\":true"},
        {"a free advert", "post-transaction-ad",
         own + ",\"timestamp\":\"" + std::to_string(nowMs()) + "\",\"is_instant\":false"},
        {"a drop, which would put the goods in the intruder's barn", "delete-transaction", own},
        {"a collection", "collect-transaction", own},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(*intruder.mqtt, *intruder.player, c.type, c.members), refusedTo(intruder))
            << c.what;
        EXPECT_NE(intruder.mqtt->messages()[0].payload.find("\"error_code\":403"),
                  std::string::npos)
            << c.what;
    }
    EXPECT_EQ(holdings(*intruder.player), intruderBefore);
    EXPECT_EQ(holdings(*seller.player), sellerBefore);
    Reply market;
    const rapidjson::Value* kept = onlyOrder(seller.player->id(), market);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(text((*kept)["market_transition_id"]), order);
    EXPECT_EQ(text((*kept)["advertise_end_timestamp"]), "0");
    // The seller's own free advert is still to come: the intruder's started no cool-down.
    EXPECT_EQ(send(*seller.mqtt, *seller.player, "post-transaction-ad",
                   own + ",\"timestamp\":\"" + std::to_string(nowMs()) + "\",\"is_instant\":false"),
              responseTopic(seller.player->id()) + " post-transaction-ad");
}

TEST_F(MarketCheats, ABoxIsBoughtOnceByAnotherPlayerWhoCanPayAndStoreIt) {
    Trader seller = trader();
    const std::string order = postWheat(seller);
    Trader broke = trader();
    Trader full = trader();
    Trader late = trader();
    // Only the buyer who succeeds watches the seller's market, so no one
    // else's answer is mistaken for the purchase.
    Trader buyer = trader({marketTopic(seller.player->id())});
    runSql(sharedHarness().dbPath(),
           "UPDATE users SET coin=3 WHERE user_id='" + broke.player->id() + "'");
    // The silo holds 50; two more wheat do not fit beside 49.
    runSql(sharedHarness().dbPath(),
           "UPDATE stocks SET quantity=49 WHERE item_id='crop-01' AND user_id='" +
               full.player->id() + "'");
    auto buy = [&](Trader& t) {
        return send(*t.mqtt, *t.player, "complete-transaction",
                    orderMember(order) + ",\"buyer_user_id\":\"" + t.player->id() + "\"");
    };
    struct Case {
        const char* what;
        Trader* trader;
        int errorCode;
    } refused[] = {
        {"the seller buying its own box", &seller, 403},
        {"a buyer with three coins of four", &broke, 409},
        {"a buyer whose silo has no room for the two wheat", &full, 409},
    };
    std::vector<Holdings> before;
    for (const Case& c : refused) before.push_back(holdings(*c.trader->player));
    for (const Case& c : refused) {
        EXPECT_EQ(buy(*c.trader), refusedTo(*c.trader)) << c.what;
        EXPECT_NE(c.trader->mqtt->messages()[0].payload.find("\"error_code\":" +
                                                             std::to_string(c.errorCode)),
                  std::string::npos)
            << c.what;
    }
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(holdings(*refused[i].trader->player), before[i]) << refused[i].what;
    }
    Reply market;
    const rapidjson::Value* onSale = onlyOrder(seller.player->id(), market);
    ASSERT_NE(onSale, nullptr);
    EXPECT_EQ(text((*onSale)["buyer_user_id"]), "");

    const Holdings buyerBefore = holdings(*buyer.player);
    EXPECT_EQ(buy(buyer), marketTopic(seller.player->id()) + " complete-transaction");
    const Holdings lateBefore = holdings(*late.player);
    // A second buyer a moment later finds the box sold.
    EXPECT_EQ(buy(late), responseTopic(late.player->id()) + " complete-transaction-conflict");
    EXPECT_EQ(holdings(*late.player), lateBefore);
    Holdings paid = buyerBefore;
    paid.coin -= 4;
    paid.wheat += 2;
    EXPECT_EQ(holdings(*buyer.player), paid);
    const rapidjson::Value* sold = onlyOrder(seller.player->id(), market);
    ASSERT_NE(sold, nullptr);
    EXPECT_EQ(text((*sold)["buyer_user_id"]), buyer.player->id());
}

}  // namespace
}  // namespace servertest
