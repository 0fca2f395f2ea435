// The broker admits an account only with its login token, lets a client
// publish only on its own request topic, and the responder answers each
// queued command exactly once.
#include "tests/server/game_client.h"
#include "tests/server/mqtt_client.h"
#include "tests/server/mqtt_fixture.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <thread>

namespace servertest {
namespace {

// A refusal has to be this very code. A broker that does not answer gives -1, which is also a
// failed login but says nothing about the password.
constexpr int kConnackNotAuthorised = 5;

// One login is accepted first, then a table of wrong user and password pairs is tried against the
// same broker. Because the right token has already worked, a refusal of the first account cannot
// come from a login the broker has yet to load.
TEST_F(ServerMqtt, TheBrokerAdmitsAnAccountOnlyWithItsToken) {
    Player p(*client, newAccountId());
    Player q(*client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    ASSERT_TRUE(q.registerAndLogin());
    MqttTestClient mqtt(p.id());
    // The right token first: the broker has loaded the new login.
    EXPECT_EQ(mqtt.connectWithin(port, p.id(), p.token(), 5000), 0);
    // The user is also used as the client id of the attempt; the first field is the text printed
    // when the case fails.
    struct Case {
        const char* what;
        std::string user;
        std::string password;
    } cases[] = {
        {"wrong password", p.id(), "wrong"},
        {"another account's token", p.id(), q.token()},
        // The registration time was the old password; anyone could guess it.
        {"registration time", p.id(), "1700000000"},
        {"the built-in character", "npc_randy", p.token()},
        {"no such account", newAccountId(), p.token()},
    };
    for (const Case& c : cases) {
        MqttTestClient intruder(c.user);
        // A single connect, not connectWithin: that one repeats a refused login until its
        // deadline, which would only make each expected refusal slow.
        EXPECT_EQ(intruder.connect(port, c.user, c.password, 3000), kConnackNotAuthorised)
            << c.what;
    }
}

// Two players share one order and the steps build on each other: the order posted in step 3 is
// bought in step 4, bought again in step 5 and paid out in step 6. Each step waits for its first
// answer, then stays quiet for kQuietMs so that a second answer would show up in the count.
TEST_F(ServerMqtt, ACommandOnAnotherUsersTopicIsRefusedAndOwnCommandsAreAnsweredOnce) {
    Player seller(*client, newAccountId());
    Player buyer(*client, newAccountId());
    ASSERT_TRUE(seller.registerAndLogin());
    ASSERT_TRUE(buyer.registerAndLogin());
    // Both need the shop's level; otherwise the orders and the purchase would be refused for the
    // level and not for the reason under test.
    setLevel(seller, 7);
    setLevel(buyer, 7);
    MqttTestClient a(seller.id());
    MqttTestClient b(buyer.id());
    connectPlayer(a, seller, {});
    // The buyer visits the seller's farm, so it watches that market too.
    connectPlayer(b, buyer, {marketTopic(seller.id())});

    // The claimed seller is a parameter apart from the topic, so that a body can name somebody
    // other than the publisher. Price and quantity are sent as JSON strings, and the price is for
    // the whole order.
    auto postOrder = [&](const std::string& claimedSeller, const std::string& orderId,
                         int quantity) {
        return "{\"type\":\"post-transaction\",\"user_id\":\"" + claimedSeller +
               "\",\"payload\":{\"market_transaction_id\":\"" + orderId +
               "\",\"item_id\":\"crop-01\",\"price\":\"4\",\"quantity\":\"" +
               std::to_string(quantity) + "\",\"position\":\"0\",\"market_id\":\"" + claimedSeller +
               "-market-1\",\"seller_user_id\":\"" + claimedSeller + "\"}}";
    };

    // 1. The seller publishes on the buyer's request topic, in the buyer's name:
    //    the broker drops it, so nothing happens and nobody is answered.
    a.publish(requestTopic(buyer.id()), postOrder(buyer.id(), newId(buyer.id()), 2), 2);
    // There is no event to wait for when nothing should happen, so the test gives a wrong answer
    // time to arrive before it looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    EXPECT_TRUE(a.messages().empty());
    EXPECT_TRUE(b.messages().empty());
    // The database is checked as well as the messages: an order that was taken silently would fill
    // a slot and lower the buyer's stock from 4 to 2.
    EXPECT_EQ(client->get("/market/1/" + buyer.id() + "-market-1").data()["slots"].Size(), 0u);
    EXPECT_EQ(stockOf(buyer.userData(), "crop-01"), 4);

    // 2. On its own topic but claiming to be the buyer: refused, with one error answer.
    a.publish(requestTopic(seller.id()), postOrder(buyer.id(), newId(buyer.id()), 2), 2);
    // The wait returns at the first message, so the exact count is taken after the quiet time that
    // follows.
    ASSERT_TRUE(a.waitForMessages(1, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    ASSERT_EQ(a.messages().size(), 1u);
    EXPECT_EQ(a.messages()[0].topic, errorTopic(seller.id()));
    EXPECT_NE(a.messages()[0].payload.find("\"error_code\":403"), std::string::npos);
    // The client keeps adding to its list, so the error has to go before the next step can count
    // from zero.
    a.clear();

    // 3. A real order: one answer on the seller's market, seen by the visitor too.
    const std::string order = newId(seller.id());
    // The order's id is kept in a variable because the purchase and the collection below must name
    // the same order.
    a.publish(requestTopic(seller.id()), postOrder(seller.id(), order, 2), 2);
    ASSERT_TRUE(a.waitForMessages(1, 3000));
    ASSERT_TRUE(b.waitForMessages(1, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    ASSERT_EQ(a.messages().size(), 1u);
    EXPECT_EQ(a.messages()[0].topic, marketTopic(seller.id()));
    EXPECT_EQ(typeOf(a.messages()[0]), "post-transaction");
    // The goods leave the stock when the order is posted, not when it is sold: 4 - 2 leaves 2.
    EXPECT_EQ(stockOf(seller.userData(), "crop-01"), 4 - 2);
    EXPECT_EQ(client->get("/market/1/" + seller.id() + "-market-1").data()["slots"].Size(), 1u);
    // Both lists hold the post by now, the seller's as its answer and the buyer's as a visitor.
    a.clear();
    b.clear();

    // 4. The buyer buys it; 5. a second purchase of the same order conflicts.
    const std::string buy = "{\"type\":\"complete-transaction\",\"user_id\":\"" + buyer.id() +
                            "\",\"payload\":{\"market_transaction_id\":\"" + order +
                            "\",\"buyer_user_id\":\"" + buyer.id() + "\"}}";
    b.publish(requestTopic(buyer.id()), buy, 2);
    ASSERT_TRUE(b.waitForMessages(1, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    ASSERT_EQ(b.messages().size(), 1u);
    // The sale is answered on the seller's market topic, not on the buyer's response topic. The
    // buyer receives it because it subscribed to that market at the start.
    EXPECT_EQ(b.messages()[0].topic, marketTopic(seller.id()));
    EXPECT_EQ(typeOf(b.messages()[0]), "complete-transaction");
    // One reading serves both checks. Two goods for a price of 4 cost 4 coins in all, not 8, so
    // the buyer has 96 coins and 4 + 2 = 6 goods.
    Reply buyerData = buyer.userData();
    EXPECT_EQ(userNumber(buyerData, "coin"), 100 - 4);
    EXPECT_EQ(stockOf(buyerData, "crop-01"), 4 + 2);
    b.clear();
    // The very same text is sent again. The conflict comes on the buyer's own response topic under
    // its own type, so the seller's market is not told of a second sale.
    b.publish(requestTopic(buyer.id()), buy, 2);
    ASSERT_TRUE(b.waitForMessages(1, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    ASSERT_EQ(b.messages().size(), 1u);
    EXPECT_EQ(b.messages()[0].topic, responseTopic(buyer.id()));
    EXPECT_EQ(typeOf(b.messages()[0]), "complete-transaction-conflict");
    // Still 96: the repeated purchase took no coins.
    EXPECT_EQ(userNumber(buyer.userData(), "coin"), 100 - 4);

    // 6. The seller collects the coins.
    a.clear();
    a.publish(requestTopic(seller.id()),
              "{\"type\":\"collect-transaction\",\"user_id\":\"" + seller.id() +
                  "\",\"payload\":{\"market_transaction_id\":\"" + order + "\"}}",
              2);
    ASSERT_TRUE(a.waitForMessages(1, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    // The checks below work on one copy of the list, so they all see the same messages.
    std::vector<MqttMessage> answers = a.messages();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].topic, responseTopic(seller.id()));
    EXPECT_EQ(typeOf(answers[0]), "collect-transaction");
    // The seller now has 104 coins, the 100 it began with and the price of 4. Collecting also
    // frees the slot, which the next check reads back as 0.
    EXPECT_EQ(userNumber(seller.userData(), "coin"), 100 + 4);
    EXPECT_EQ(client->get("/market/1/" + seller.id() + "-market-1").data()["slots"].Size(), 0u);
}

// MQTT has a broker drop the older connection when a second one arrives with the same client id.
// The test opens such a second connection under another account and then checks that the first
// still gets its answers.
TEST_F(ServerMqtt, AClientIdCannotTakeOverAnotherPlayersSession) {
    Player victim(*client, newAccountId());
    Player thief(*client, newAccountId());
    ASSERT_TRUE(victim.registerAndLogin());
    ASSERT_TRUE(thief.registerAndLogin());
    MqttTestClient own(victim.id());
    connectPlayer(own, victim, {});
    // The thief logs in as itself but names the victim's client id.
    MqttTestClient intruder(victim.id());
    // The login itself must succeed. If it were refused, the victim's session would not have been
    // put to the test at all.
    ASSERT_EQ(intruder.connectWithin(port, thief.id(), thief.token(), 5000), 0);

    // The victim's session is still the victim's: its command is answered to it.
    own.publish(requestTopic(victim.id()),
                "{\"type\":\"collect-transaction\",\"user_id\":\"" + victim.id() +
                    "\",\"payload\":{\"market_transaction_id\":\"none\"}}",
                2);
    // No order is called none, so the command needs no goods or level set up and still has to be
    // answered. The error is proof enough: the command went out and its answer came back over the
    // victim's connection.
    ASSERT_TRUE(own.waitForMessages(1, 3000));
    EXPECT_EQ(own.messages()[0].topic, errorTopic(victim.id()));
}

// The seller has two orders on sale and advertises them in turn, free and paid, with the time in
// the command chosen by the test. The orders stay in place throughout; what changes between the
// steps is the claimed time, the kind of advert and the diamonds left.
TEST_F(ServerMqtt, AFreeAdvertCoolsDownOnTheServerClock) {
    Player seller(*client, newAccountId());
    ASSERT_TRUE(seller.registerAndLogin());
    setLevel(seller, 7);
    MqttTestClient mqtt(seller.id());
    connectPlayer(mqtt, seller, {});
    // Sends one command and gives the topic and type of the first message after it, in one string
    // that a single comparison can check. The list is emptied first, so an earlier answer is not
    // mistaken for this one.
    auto command = [&](const std::string& type, const std::string& payload) {
        mqtt.clear();
        mqtt.publish(requestTopic(seller.id()),
                     "{\"type\":\"" + type + "\",\"user_id\":\"" + seller.id() +
                         "\",\"payload\":{" + payload + "}}",
                     2);
        EXPECT_TRUE(mqtt.waitForMessages(1, 3000)) << type;
        std::vector<MqttMessage> got = mqtt.messages();
        return got.empty() ? std::string("<none>") : got[0].topic + " " + typeOf(got[0]);
    };
    // Puts one unit on sale at the given position and returns the new order's id. The result of
    // the command is not checked here; a post that failed would show when the order is advertised.
    auto order = [&](int position) {
        const std::string id = newId(seller.id());
        command("post-transaction", "\"market_transaction_id\":\"" + id +
                                        "\",\"item_id\":\"crop-01\",\"price\":\"2\","
                                        "\"quantity\":\"1\",\"position\":\"" +
                                        std::to_string(position) + "\",\"market_id\":\"" +
                                        seller.id() + "-market-1\",\"seller_user_id\":\"" +
                                        seller.id() + "\"");
        return id;
    };
    // The time is a parameter so that a test can claim a clock other than the real one. With
    // is_instant false the advert is the free kind, which the cool-down holds back.
    auto advertise = [&](const std::string& id, int64_t at) {
        return command("post-transaction-ad", "\"market_transaction_id\":\"" + id +
                                                  "\",\"timestamp\":\"" + std::to_string(at) +
                                                  "\",\"is_instant\":false");
    };
    // Two orders at two positions: the second has had no advert yet when it is refused, which
    // leaves the seller's cool-down as the reason.
    const std::string first = order(0);
    const std::string second = order(1);
    EXPECT_EQ(advertise(first, nowMs()), responseTopic(seller.id()) + " post-transaction-ad");
    // A clock nine minutes ahead does not end the five-minute cool-down.
    EXPECT_EQ(advertise(second, nowMs() + 9 * 60 * 1000), errorTopic(seller.id()) + " mqtt-error");
    // The refused free advert cost nothing, so the seller still has its 30 diamonds.
    EXPECT_EQ(userNumber(seller.userData(), "premium_coin"), 30);
    // A paid advert runs through the cool-down for one diamond, and needs it.
    auto advertisePaid = [&](const std::string& id) {
        // This one sends the present time, so a difference in the result comes from is_instant
        // being true.
        return command("post-transaction-ad", "\"market_transaction_id\":\"" + id +
                                                  "\",\"timestamp\":\"" + std::to_string(nowMs()) +
                                                  "\",\"is_instant\":true");
    };
    // The same order that was refused a moment ago is now accepted, and the diamonds go from 30 to
    // 29.
    EXPECT_EQ(advertisePaid(second), responseTopic(seller.id()) + " post-transaction-ad");
    EXPECT_EQ(userNumber(seller.userData(), "premium_coin"), 29);
    // Written straight to the database, as the test has no need to spend the other 29 diamonds one
    // by one.
    runSql(sharedHarness().dbPath(),
           "UPDATE users SET premium_coin = 0 WHERE user_id = '" + seller.id() + "'");
    EXPECT_EQ(advertisePaid(first), errorTopic(seller.id()) + " mqtt-error");
}

// The sell-edit popup's advert and drop act on an order still on sale; once
// bought, both are refused and the seller's diamonds and goods stay.
TEST_F(ServerMqtt, ASoldOrderTakesNeitherAnAdvertNorADrop) {
    Player seller(*client, newAccountId());
    Player buyer(*client, newAccountId());
    ASSERT_TRUE(seller.registerAndLogin());
    ASSERT_TRUE(buyer.registerAndLogin());
    setLevel(seller, 7);
    setLevel(buyer, 7);
    // The seller's client hears its own market and so sees both the post and the sale. The buyer's
    // client follows no market but its own, which is why the sale is awaited on the seller's.
    MqttTestClient a(seller.id());
    MqttTestClient b(buyer.id());
    connectPlayer(a, seller, {});
    connectPlayer(b, buyer, {});
    const std::string order = newId(seller.id());
    // The order's id as a bare member, without braces: send wraps the members in a payload, so
    // commands can add more after it.
    const std::string own = "\"market_transaction_id\":\"" + order + "\"";
    EXPECT_EQ(send(a, seller, "post-transaction",
                   own +
                       ",\"item_id\":\"crop-01\",\"price\":\"4\",\"quantity\":\"2\","
                       "\"position\":\"0\",\"market_id\":\"" +
                       seller.id() + "-market-1\",\"seller_user_id\":\"" + seller.id() + "\""),
              marketTopic(seller.id()) + " post-transaction");
    // The buy's answer goes to the seller's market, which the seller follows.
    b.publish(requestTopic(buyer.id()),
              "{\"type\":\"complete-transaction\",\"user_id\":\"" + buyer.id() +
                  "\",\"payload\":{" + own + ",\"buyer_user_id\":\"" + buyer.id() + "\"}}",
              2);
    // Two and not one: send clears the list before the post but not after it, so the post's answer
    // is still there as message 0 and the sale comes as message 1.
    ASSERT_TRUE(a.waitForMessages(2, 3000)) << "the seller sees its order and the sale";
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    ASSERT_EQ(a.messages().size(), 2u);
    EXPECT_EQ(typeOf(a.messages()[1]), "complete-transaction");
    // The form send returns, topic and type with a blank between, so that both are compared at
    // once.
    const std::string refused = errorTopic(seller.id()) + " mqtt-error";
    // The advert is the paid kind, so an accepted one would take a diamond; the 30 checked below
    // shows that none was taken.
    EXPECT_EQ(send(a, seller, "post-transaction-ad",
                   own + ",\"timestamp\":\"" + std::to_string(nowMs()) + "\",\"is_instant\":true"),
              refused);
    EXPECT_EQ(send(a, seller, "delete-transaction", own), refused);
    Reply data = seller.userData();
    EXPECT_EQ(userNumber(data, "premium_coin"), 30);
    // 2 and not 4: the refused drop did not bring the sold goods back into the stock.
    EXPECT_EQ(stockOf(data, "crop-01"), 4 - 2);
    // The sale is still there to be collected, so the refused drop did not remove the order
    // either.
    EXPECT_EQ(send(a, seller, "collect-transaction", own),
              responseTopic(seller.id()) + " collect-transaction");
}

// The sell popup offers 1 to 10 goods for 1 coin up to the item's price a
// unit; an order outside that would give goods away or draw coins from a buyer.
TEST_F(ServerMqtt, ASaleOrderKeepsToTheShopsQuantitiesAndPrices) {
    Player seller(*client, newAccountId());
    ASSERT_TRUE(seller.registerAndLogin());
    setLevel(seller, 7);
    // With the usual 4 in stock, an order of 11 or 10 could fail for lack of goods. 40 leaves the
    // quantity and the price as the reasons for a refusal.
    runSql(sharedHarness().dbPath(),
           "INSERT OR REPLACE INTO stocks (user_id, item_id, quantity) "
           "VALUES ('" +
               seller.id() + "','crop-01',40)");
    MqttTestClient mqtt(seller.id());
    connectPlayer(mqtt, seller, {});
    // Quantity and price are text because the command carries them as JSON strings, which also
    // lets a negative number be written as it is. The answer is a piece of text that the payload
    // must contain.
    struct Case {
        const char* what;
        const char* quantity;
        const char* price;
        const char* answer;
    } cases[] = {
        {"for nothing", "2", "0", "\"error_code\":400"},
        {"a negative price", "2", "-4", "\"error_code\":400"},
        {"a negative quantity", "-2", "4", "\"error_code\":400"},
        {"more than the popup's ten", "11", "11", "\"error_code\":400"},
        {"dearer than the goods' price", "2", "5", "\"error_code\":409"},
        {"at the goods' price", "10", "20", "\"type\":\"post-transaction\""},
    };
    // All cases ask for position 0, and the one good order stands last: it would occupy the
    // position for any case after it. The prices turn on 2 coins a unit, so 2 goods may cost up to
    // 4 and 5 is too dear, while 10 goods for 20 are just allowed. 11 goods for 11 are cheap
    // enough and fail on the quantity alone.
    for (const Case& c : cases) {
        mqtt.clear();
        mqtt.publish(requestTopic(seller.id()),
                     "{\"type\":\"post-transaction\",\"user_id\":\"" + seller.id() +
                         "\",\"payload\":{\"market_transaction_id\":\"" + newId(seller.id()) +
                         "\",\"item_id\":\"crop-01\",\"price\":\"" + c.price +
                         "\",\"quantity\":\"" + c.quantity +
                         "\",\"position\":\"0\",\"market_id\":\"" + seller.id() +
                         "-market-1\",\"seller_user_id\":\"" + seller.id() + "\"}}",
                     2);
        ASSERT_TRUE(mqtt.waitForMessages(1, 3000)) << c.what;
        // Looking for the code in the payload tells the two refusals apart: 400 for a number
        // outside the limits, 409 for a price above what the goods are worth.
        EXPECT_NE(mqtt.messages()[0].payload.find(c.answer), std::string::npos)
            << c.what << ": " << mqtt.messages()[0].payload;
    }
    // 30 are left, so the accepted ten were taken and no refused order moved goods. A quantity of
    // -2 that got through would have added two.
    EXPECT_EQ(stockOf(seller.userData(), "crop-01"), 40 - 10);
}

// The game keeps the roadside shop locked below level 7; the server refuses
// the market's commands there too, so throwaway accounts cannot pass their
// coins and goods to a main one through the shop.
TEST_F(ServerMqtt, MarketCommandsBelowTheShopsUnlockLevelAreRefused) {
    // The level is moved up and down around one order, so each market command is tried on both
    // sides of the limit. The order goes through posting, sale and collection while the refusals
    // in between must leave it unchanged.
    Player seller(*client, newAccountId());
    Player buyer(*client, newAccountId());
    ASSERT_TRUE(seller.registerAndLogin());
    ASSERT_TRUE(buyer.registerAndLogin());
    MqttTestClient a(seller.id());
    MqttTestClient b(buyer.id());
    connectPlayer(a, seller, {});
    connectPlayer(b, buyer, {marketTopic(seller.id())});
    auto post = [&](const std::string& id) {
        return send(a, seller, "post-transaction",
                    "\"market_transaction_id\":\"" + id +
                        "\",\"item_id\":\"crop-01\",\"price\":\"4\",\"quantity\":\"2\","
                        "\"position\":\"0\",\"market_id\":\"" +
                        seller.id() + "-market-1\",\"seller_user_id\":\"" + seller.id() + "\"");
    };
    const std::string refused = errorTopic(seller.id()) + " mqtt-error";
    // The refused post and the accepted one use the same id, so the second also shows that the
    // refusal left nothing behind under it.
    const std::string order = newId(seller.id());

    // Level 6 is the last one below the limit and 7 the first that is allowed, so the two posts
    // test the exact edge.
    setLevel(seller, 6);
    EXPECT_EQ(post(order), refused) << "a level-6 seller posts nothing";
    EXPECT_EQ(stockOf(seller.userData(), "crop-01"), 4);
    setLevel(seller, 7);
    EXPECT_EQ(post(order), marketTopic(seller.id()) + " post-transaction");
    ASSERT_TRUE(b.waitForMessages(1, 3000)) << "the visitor sees the order";
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));

    // The buyer's refusal leaves the order on sale and the coins where they are.
    const std::string buy =
        "\"market_transaction_id\":\"" + order + "\",\"buyer_user_id\":\"" + buyer.id() + "\"";
    setLevel(buyer, 6);
    ASSERT_TRUE(b.waitForMessages(1, 3000)) << "the visitor sees the order";
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    // The seller is at level 7 here, so the refusal can only come from the buyer's own level.
    EXPECT_EQ(send(b, buyer, "complete-transaction", buy), errorTopic(buyer.id()) + " mqtt-error");
    EXPECT_EQ(userNumber(buyer.userData(), "coin"), 100);

    // A seller who is below the level again (an edited record) neither
    // advertises, drops nor collects.
    const std::string own = "\"market_transaction_id\":\"" + order + "\"";
    // The order was posted at level 7 and is still on sale, so these refusals are for the present
    // level and not for the state of the order.
    setLevel(seller, 6);
    EXPECT_EQ(send(a, seller, "post-transaction-ad",
                   own + ",\"timestamp\":\"" + std::to_string(nowMs()) + "\",\"is_instant\":true"),
              refused);
    EXPECT_EQ(send(a, seller, "delete-transaction", own), refused);
    // Now the levels are the other way round, buyer 7 and seller 6, and the purchase goes through:
    // buying looks at the buyer's level. It also shows that the refused drop left the order on
    // sale.
    setLevel(buyer, 7);
    EXPECT_EQ(send(b, buyer, "complete-transaction", buy),
              marketTopic(seller.id()) + " complete-transaction");
    // The broadcast of the sale may still reach the seller after send has cleared its list. It is
    // on the market topic and has another type, so send passes over it and waits for the real
    // answer.
    EXPECT_EQ(send(a, seller, "collect-transaction", own), refused);
    EXPECT_EQ(userNumber(seller.userData(), "coin"), 100);
    setLevel(seller, 7);
    EXPECT_EQ(send(a, seller, "collect-transaction", own),
              responseTopic(seller.id()) + " collect-transaction");
    // The 4 coins stayed with the order while the seller was at level 6 and are paid now, which
    // makes 104.
    EXPECT_EQ(userNumber(seller.userData(), "coin"), 100 + 4);
}

// A member posts one message that is not valid Unicode and then one that is, and the test looks in
// two places for each kind of leak: the guild's topic for relaying and the guild's page for
// storing.
TEST_F(ServerMqtt, ChatThatIsNotUnicodeIsNeitherStoredNorRelayed) {
    Player p(*client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    // A new account is below the level that guilds ask for; at 6 the join below finds one.
    runSql(sharedHarness().dbPath(),
           "UPDATE users SET user_level=6 WHERE user_id='" + p.id() + "'");
    MqttTestClient mqtt(p.id());
    connectPlayer(mqtt, p, {});
    mqtt.publish(requestTopic(p.id()),
                 "{\"type\":\"join-guild\",\"user_id\":\"" + p.id() +
                     "\",\"payload\":{\"user_id\":\"" + p.id() + "\"}}",
                 2);
    ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
    // The join's answer only tells that the join is done. Which guild took the player is read over
    // HTTP, and the chat topic is built from that id.
    const std::string guild = text(client->get("/guild/1/" + p.id()).data()["guild"]["guild_id"]);
    const std::string messages = "public/guild/" + guild + "/messages";
    ASSERT_TRUE(mqtt.subscribe(messages, 1, 2000));
    auto say = [&](const std::string& content) {
        mqtt.clear();
        mqtt.publish(requestTopic(p.id()),
                     "{\"type\":\"guild-message\",\"user_id\":\"" + p.id() +
                         "\",\"payload\":{\"guild_id\":\"" + guild + "\",\"content\":\"" + content +
                         "\"}}",
                     2);
    };
    say("broken \\udc00 text");
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    // Counting on the guild's topic alone leaves room for an error answer to the sender, which
    // comes on another topic.
    EXPECT_TRUE(mqtt.messagesOn(messages).empty());
    // The counterpart: a well-formed escape outside ASCII is relayed, so the first message was not
    // refused just for holding an escape.
    say("hello \\u00e9");
    ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
    EXPECT_EQ(mqtt.messagesOn(messages).size(), 1u);
    const std::string dialogs = client->get("/guild/1/" + p.id()).body;
    // The plain word in front of the bad escape is what is searched for, so even a message stored
    // with its bad part replaced or cut would be found.
    EXPECT_EQ(dialogs.find("broken"), std::string::npos);
}

// The chat's rule of what a member may post, the game's own: a message is
// not empty and holds no control character; a refused one reaches neither
// the guild's topic nor its stored dialogs.
TEST_F(ServerMqtt, ChatThatIsEmptyOrHoldsControlCharactersIsNeitherStoredNorRelayed) {
    Player p(*client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    runSql(sharedHarness().dbPath(),
           "UPDATE users SET user_level=6 WHERE user_id='" + p.id() + "'");
    MqttTestClient mqtt(p.id());
    connectPlayer(mqtt, p, {});
    mqtt.publish(requestTopic(p.id()),
                 "{\"type\":\"join-guild\",\"user_id\":\"" + p.id() +
                     "\",\"payload\":{\"user_id\":\"" + p.id() + "\"}}",
                 2);
    ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
    const std::string guild = text(client->get("/guild/1/" + p.id()).data()["guild"]["guild_id"]);
    const std::string messages = "public/guild/" + guild + "/messages";
    ASSERT_TRUE(mqtt.subscribe(messages, 1, 2000));
    struct Case {
        const char* what;
        std::string content;  // as JSON text
        bool relayed;
    };
    // Each refused text except the empty one carries the mark refused-, so one search at the end
    // covers them all. The last case sits next to the rule's edge: U+0085 is a control character,
    // U+00A0 is a no-break space and is allowed.
    const Case cases[] = {
        {"empty", "", false},
        {"a line break", "refused-1 \\n two lines", false},
        {"a NUL", "refused-2 \\u0000 cut", false},
        {"an escape sequence", "refused-3 \\u001b[31m red", false},
        {"DEL", "refused-4 \\u007f", false},
        {"U+0085 next line", "refused-5 \\u0085", false},
        {"blanks and a no-break space", "  kept \\u00a0 ", true},
    };
    for (const Case& c : cases) {
        // Names the case in any failure inside the loop, which would otherwise point at the same
        // line for all seven.
        SCOPED_TRACE(c.what);
        mqtt.clear();
        mqtt.publish(requestTopic(p.id()),
                     "{\"type\":\"guild-message\",\"user_id\":\"" + p.id() +
                         "\",\"payload\":{\"guild_id\":\"" + guild + "\",\"content\":\"" +
                         c.content + "\"}}",
                     2);
        // An accepted message can be waited for; a refused one can only be given time to appear.
        if (c.relayed) {
            ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
        }
        EXPECT_EQ(mqtt.messagesOn(messages).size(), c.relayed ? 1u : 0u);
    }
    const std::string dialogs = client->get("/guild/1/" + p.id()).body;
    EXPECT_EQ(dialogs.find("refused-"), std::string::npos);
    // This also backs the check before it: the page does show stored chats, so the missing mark
    // means that none was stored.
    EXPECT_NE(dialogs.find("kept"), std::string::npos);
}

// A join no guild takes (below every guild's level, or every guild full) is
// told on the sender's error topic under a type of its own, which no queued
// command of the client takes for its answer; nothing is joined.
TEST_F(ServerMqtt, ARefusedJoinIsToldOnTheErrorTopicAsItsOwnType) {
    Player p(*client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    MqttTestClient mqtt(p.id());
    connectPlayer(mqtt, p, {});
    // The same text is sent in every case and in the final join, so the different results come
    // from the level and the guilds' limits.
    const std::string join = "{\"type\":\"join-guild\",\"user_id\":\"" + p.id() +
                             "\",\"payload\":{\"user_id\":\"" + p.id() + "\"}}";
    // The statement is null where the player's level alone causes the refusal.
    struct Case {
        const char* what;
        int level;
        const char* sql;
    };
    // Taking 100000 off each limit puts it below the guild's number of members, and adding the
    // same amount later gives each guild its own limit back without the test knowing it.
    const Case cases[] = {
        {"below every guild's level", 1, nullptr},
        {"every guild full", 6, "UPDATE guilds SET size_limit = size_limit - 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(p, c.level);
        if (c.sql) runSql(sharedHarness().dbPath(), c.sql);
        mqtt.clear();
        mqtt.publish(requestTopic(p.id()), join, 2);
        ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
        std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
        // The limits go back before the size is asserted, since a failing ASSERT leaves the test
        // at once and the other tests use the same server and database.
        if (c.sql) {
            runSql(sharedHarness().dbPath(), "UPDATE guilds SET size_limit = size_limit + 100000");
        }
        ASSERT_EQ(mqtt.messages().size(), 1u);
        EXPECT_EQ(mqtt.messages()[0].topic, errorTopic(p.id()));
        EXPECT_EQ(typeOf(mqtt.messages()[0]), "join-guild-refused");
        // Just the presence of a code is checked, as the type already tells this refusal from
        // other errors.
        EXPECT_NE(mqtt.messages()[0].payload.find("\"error_code\":"), std::string::npos);
        // No guild: the guild read answers an array.
        EXPECT_TRUE(client->get("/guild/1/" + p.id()).data().IsArray());
    }
    // With room at the player's level, the same command joins.
    mqtt.clear();
    // The player is still at level 6 from the last case and the limits are restored, so nothing
    // stands in the way of this join.
    mqtt.publish(requestTopic(p.id()), join, 2);
    ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
    EXPECT_EQ(mqtt.messages()[0].topic, responseTopic(p.id()));
    EXPECT_EQ(typeOf(mqtt.messages()[0]), "join-guild-response");
}

// A server that lets a player send 30 commands a minute and 5 at once: one
// token comes back every 2 s.
class ServerCommandRate : public ServerMqtt {
protected:
    // The burst is handed to the server from this constant. The token time follows from the rate
    // given in SetUp: 60000 ms / 30 commands = 2000 ms, so the two have to be changed together.
    static constexpr int kBurst = 5;
    static constexpr int kTokenMs = 2000;

    // The base SetUp is not called, because it would point port and client at the shared server.
    // Both are filled from this fixture's own harness instead, so connectPlayer and the tests work
    // unchanged. The arguments must be set before start.
    void SetUp() override {
        harness.setServerArgs(
            {"--commands-per-minute", "30", "--command-burst", std::to_string(kBurst)});
        ASSERT_TRUE(harness.start()) << harness.error();
        port = harness.brokerPort();
        client = std::make_unique<TestClient>(harness.httpPort());
    }

    // Joins the guild (a command of its own) and listens to its chat; the guild's id.
    std::string joinAndListen(MqttTestClient& mqtt, const Player& p) {
        // Written out here because setLevel changes the shared server's database, not this one's.
        runSql(harness.dbPath(), "UPDATE users SET user_level=6 WHERE user_id='" + p.id() + "'");
        connectPlayer(mqtt, p, {});
        mqtt.publish(requestTopic(p.id()),
                     "{\"type\":\"join-guild\",\"user_id\":\"" + p.id() +
                         "\",\"payload\":{\"user_id\":\"" + p.id() + "\"}}",
                     2);
        // EXPECT is used because the method returns a string, which a failing ASSERT cannot do.
        EXPECT_TRUE(mqtt.waitForMessages(1, 3000));
        const std::string guild =
            text(client->get("/guild/1/" + p.id()).data()["guild"]["guild_id"]);
        EXPECT_TRUE(mqtt.subscribe("public/guild/" + guild + "/messages", 1, 2000));
        // Drops the join's answer, so a test counts from the first chat.
        mqtt.clear();
        return guild;
    }
    static std::string chat(const Player& p, const std::string& guild, const std::string& content) {
        return "{\"type\":\"guild-message\",\"user_id\":\"" + p.id() +
               "\",\"payload\":{\"guild_id\":\"" + guild + "\",\"content\":\"" + content + "\"}}";
    }
    // Counts how often the text occurs in the guild's page. Any chat that begins with it counts:
    // after-pause also finds after-pause-too-soon.
    int storedChats(const Player& p, const std::string& prefix) {
        const std::string body = client->get("/guild/1/" + p.id()).body;
        int count = 0;
        for (size_t at = body.find(prefix); at != std::string::npos;
             at = body.find(prefix, at + 1)) {
            ++count;
        }
        return count;
    }

    // GoogleTest builds a new fixture object for each test, so each one gets its own server with
    // full buckets.
    ServerHarness harness;
};

// One member sends more than its burst allows while another listens in the same guild. The test
// then checks all the places where a refused chat could show: the sender's topics, the stored
// dialogs and the other member's client.
TEST_F(ServerCommandRate, AFloodIsRefusedOnTheErrorTopicAndNothingPastTheBurstIsKept) {
    Player flooder(*client, newAccountId());
    Player other(*client, newAccountId());
    ASSERT_TRUE(flooder.registerAndLogin());
    ASSERT_TRUE(other.registerAndLogin());
    MqttTestClient a(flooder.id());
    MqttTestClient b(other.id());
    const std::string guild = joinAndListen(a, flooder);
    // Both must be in one guild, or the other member would miss the chats for a reason that has
    // nothing to do with the rate.
    ASSERT_EQ(joinAndListen(b, other), guild);
    const std::string messages = "public/guild/" + guild + "/messages";

    // The join took one token; of twelve chats and a queued command sent at
    // once, the four tokens left pass the first four chats.
    constexpr int kChats = 12;
    for (int i = 0; i < kChats; ++i) {
        a.publish(requestTopic(flooder.id()), chat(flooder, guild, "flood-" + std::to_string(i)),
                  2);
    }
    a.publish(requestTopic(flooder.id()),
              "{\"type\":\"collect-transaction\",\"user_id\":\"" + flooder.id() +
                  "\",\"payload\":{\"market_transaction_id\":\"none\"}}",
              2);
    // With a burst of 5 and one token gone on the join, 4 pass. Of the 12 chats and 1 other
    // command, 13 - 4 = 9 are refused.
    constexpr int kPassed = kBurst - 1;
    constexpr int kRefused = kChats + 1 - kPassed;
    // All 13 commands are answered to the sender: 4 chats come back on the guild's topic and 9
    // errors on its error topic.
    ASSERT_TRUE(a.waitForMessages(kPassed + kRefused, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    const std::vector<MqttMessage> relayed = a.messagesOn(messages);
    ASSERT_EQ(relayed.size(), static_cast<size_t>(kPassed));
    for (int i = 0; i < kPassed; ++i) {
        // The closing quote matters: without it, flood-1 would also be found in flood-10 and
        // flood-11.
        EXPECT_NE(relayed[i].payload.find("flood-" + std::to_string(i) + "\""), std::string::npos);
    }
    const std::vector<MqttMessage> refused = a.messagesOn(errorTopic(flooder.id()));
    ASSERT_EQ(refused.size(), static_cast<size_t>(kRefused));
    for (const MqttMessage& m : refused) {
        // The whole payload is compared. The refused chats and the refused collect get the same
        // text, with the general error type and code 429.
        EXPECT_EQ(m.payload, "{\"type\":\"mqtt-error\",\"user_id\":\"" + flooder.id() +
                                 "\",\"payload\":{\"error_code\":429}}");
    }
    EXPECT_EQ(storedChats(flooder, "flood-"), kPassed);
    EXPECT_EQ(b.messagesOn(messages).size(), static_cast<size_t>(kPassed));

    // The bucket is the flooder's alone: another member chats as ever.
    b.clear();
    // Sent while the flooder's tokens are used up, so a bucket shared by all players would refuse
    // it.
    b.publish(requestTopic(other.id()), chat(other, guild, "meanwhile"), 2);
    ASSERT_TRUE(b.waitForMessages(1, 3000));
    EXPECT_EQ(b.messages()[0].topic, messages);

    // A token later the flooder may chat again, once.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTokenMs + 200));
    a.clear();
    a.publish(requestTopic(flooder.id()), chat(flooder, guild, "after-pause"), 2);
    // Sent right behind the first, which has just used the only token, so this one has to be
    // refused.
    a.publish(requestTopic(flooder.id()), chat(flooder, guild, "after-pause-too-soon"), 2);
    ASSERT_TRUE(a.waitForMessages(2, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    ASSERT_EQ(a.messagesOn(messages).size(), 1u);
    // The closing quote makes sure that the relayed chat is the first of the two and not the
    // longer one.
    EXPECT_NE(a.messagesOn(messages)[0].payload.find("after-pause\""), std::string::npos);
    EXPECT_EQ(a.messagesOn(errorTopic(flooder.id())).size(), 1u);
    // The prefix fits both chats, so a count of 1 shows that the second was not stored.
    EXPECT_EQ(storedChats(flooder, "after-pause"), 1);
}

// It has a harness of its own, as restarting the shared broker would cut off clients of other
// tests. One account is registered before the restart and one after it, and both must be able to
// log in.
TEST(ServerBroker, AccountsRegisteredAfterABrokerRestartCanLogIn) {
    ServerHarness harness;
    ASSERT_TRUE(harness.start()) << harness.error();
    TestClient client(harness.httpPort());
    Player before(client, newAccountId());
    ASSERT_TRUE(before.registerAndLogin());
    ASSERT_TRUE(harness.restartBroker()) << harness.error();

    Player after(client, newAccountId());
    ASSERT_TRUE(after.registerAndLogin());
    for (const Player* p : {&before, &after}) {
        MqttTestClient mqtt(p->id());
        // The port is asked for after the restart, so the test follows the broker if it comes back
        // on another one. The retries give it time to load the logins, and the server's log is
        // printed if they run out.
        EXPECT_EQ(mqtt.connectWithin(harness.brokerPort(), p->id(), p->token(), 5000), 0)
            << harness.serverLog();
    }
}

}  // namespace
}  // namespace servertest
