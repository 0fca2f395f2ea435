/*
 * Checks how sale orders move through three markets: the player's own, the visited friend's and
 * the daily store. Broker commands are recorded instead of sent, and the answers are fed in by
 * hand through the handleMQTT methods, so a test decides when the server speaks. A purchase from a
 * friend therefore takes two steps, a request that freezes the game and a completion that moves
 * coins and goods, while a purchase from the store takes one. The results show in the market
 * slots, the storage, the player's free advert time and the global touch flag.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/time_util.h"
#include "game/services/utils.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kOwn = PlayerRoadSideShopData::PLAYER;
constexpr int kFriend = PlayerRoadSideShopData::FRIEND;
// The daily store is a market like the other two, with the character npc_randy as its seller, so
// it goes through the same calls.
constexpr int kStore = PlayerRoadSideShopData::NPC;

// Empty markets behind SaleOrderManager::getInstance(); the broker commands
// are recorded as "command id" texts.
class RecordingSales : public SaleOrderManager {
public:
    // Takes the place of the shared instance while it lives, so code that asks for getInstance()
    // reaches this object. The destructor clears the pointer, which would otherwise outlast it.
    RecordingSales() { replaceInstance(this); }
    ~RecordingSales() override { replaceInstance(nullptr); }

    // Kept in the order of the calls, so a test can check that an order is posted before its
    // advert.
    std::vector<std::string> commands;

protected:
    // Overrides the sending, so no broker is needed and no answer comes by itself; a test that
    // wants one calls a handleMQTT method.
    void postTransaction(const SaleOrder& order) override {
        commands.push_back("post " + order.market_transition_id);
    }
    void postTransactionAd(const std::string& id, bool paid) override {
        commands.push_back(std::string(paid ? "paid-ad " : "free-ad ") + id);
    }
    void completeTransaction(const std::string& id) override {
        commands.push_back("complete " + id);
    }
    void deleteTransaction(const std::string& id) override { commands.push_back("delete " + id); }
    void collectTransaction(const std::string& id) override { commands.push_back("collect " + id); }
};

// The open roadside-shop menu, recording the purchases it shows.
class RecordingShopMenu : public RoadsideShopMenu {
public:
    RecordingShopMenu() = default;
    // Records position, item and quantity in place of showing the purchase, for example "1 crop-01
    // x4".
    void getItemAction(int position, const std::string& itemId, int quantity) override {
        shown.push_back(std::to_string(position) + " " + itemId + " x" + std::to_string(quantity));
    }
    std::vector<std::string> shown;
};

// An empty buyer means the order is unsold. The price of 30 is for the 4 items together. The
// market id is derived from the seller, so "pal" gives "pal-market-1", which fits the markets made
// in SetUp.
std::unique_ptr<SaleOrder> order(const std::string& id, int position, const std::string& seller,
                                 const std::string& buyer = "",
                                 const std::string& created = "2017-05-03 14:07:09") {
    auto made = std::make_unique<SaleOrder>();
    made->market_transition_id = id;
    made->position = position;
    made->item_id = "crop-01";
    made->quantity = 4;
    made->price = 30;
    made->seller_user_id = seller;
    made->market_id = seller + "-market-1";
    made->buyer_user_id = buyer;
    made->create_time = created;
    return made;
}

// A rapidjson document cannot be copied; it leaves here by move.
rapidjson::Document parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return document;
}

class SaleOrderManagerTest : public farmtest::OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        // Buying from a friend clears this global and the answer sets it again, so it has to start
        // out true.
        _isTouchable = true;
        // The capacities bound the positions a test can use: 0 to 5 in the player's market and in
        // the store, 0 to 3 in the friend's.
        sales.getShop(kOwn)->init("me-market-1", 6, "me");
        sales.getShop(kFriend)->init("pal-market-1", 4, "pal");
        sales.getShop(kStore)->init("npc_randy-market-1", 6, "npc_randy");
    }
    // The node name is how the open menu is found in the running scene, so it must be added under
    // that name before the purchase it is to show.
    RecordingShopMenu* openShopMenu() {
        auto* menu = eng::createAutoreleased<RecordingShopMenu>();
        eng::Director::getInstance()->getRunningScene()->addChild(menu, 0,
                                                                  RoadsideShopMenu::kNodeName);
        return menu;
    }
    // Null for an empty slot and for a position beyond the capacity.
    SaleOrder* at(int type, int position) { return sales.getShop(type)->getSaleOrder(position); }

    RecordingSales sales;
};

TEST_F(SaleOrderManagerTest, AMarketResponseRebuildsTheMarket) {
    sales.insertItem(kFriend, 0, order("old", 0, "pal"));
    farmtest::LogCapture log;
    // Capacity 3 allows slots 0 to 2. Of the four entries t1 is taken, t9 asks for slot 7, t2 asks
    // for the slot t1 already has, and the last is null. A bad entry is logged with its index and
    // skipped, and reading goes on with the next.
    sales.setData(kFriend, parse(R"({"data":{"capacity":"3","market_id":"bob-market-1",
        "user_id":"bob","slots":[
        {"market_transition_id":"t1","quantity":"5","price":"40","create_time":"2017-05-03 14:07:09",
         "advertise_end_timestamp":"1493802429001","market_id":"bob-market-1","position":"2",
         "item_id":"crop-02","seller_user_id":"bob","buyer_user_id":""},
        {"market_transition_id":"t9","quantity":"1","price":"1","create_time":"","advertise_end_timestamp":"0",
         "market_id":"bob-market-1","position":"7","item_id":"crop-02","seller_user_id":"bob",
         "buyer_user_id":""},
        {"market_transition_id":"t2","quantity":"9","price":"1","create_time":"","advertise_end_timestamp":"0",
         "market_id":"bob-market-1","position":"2","item_id":"crop-01","seller_user_id":"bob",
         "buyer_user_id":""}, null]}})"));
    RoadSideShopData* shop = sales.getShop(kFriend);
    EXPECT_EQ(shop->getMarketId(), "bob-market-1");
    EXPECT_EQ(shop->getMarketUserId(), "bob");
    EXPECT_EQ(sales.getNumOfSlot(kFriend), 3);
    // The list has an entry for each slot, filled or not: here one order and three entries.
    ASSERT_EQ(sales.getItems(kFriend).size(), 3u);
    EXPECT_EQ(at(kFriend, 0), nullptr) << "the old market is gone";
    ASSERT_NE(at(kFriend, 2), nullptr);
    // 5 is the quantity of t1 and 9 that of t2, so the first order for a slot wins.
    EXPECT_EQ(at(kFriend, 2)->quantity, 5);
    EXPECT_EQ(at(kFriend, 2)->advertise_end_timestamp, 1493802429001LL);
    EXPECT_EQ(at(kFriend, 7), nullptr) << "a slot beyond the capacity holds nothing";
    EXPECT_TRUE(
        log.contains("market slots[1]: sale order t9 for slot 7 is outside the market's 3"));
    EXPECT_TRUE(log.contains("market slots[2]: sale order t2 for slot 2, which is taken"));
    EXPECT_TRUE(log.contains("market slots[3]: not an object"));

    // The argument is added to the present 3; it is not the new total.
    sales.addNumOfSlot(kFriend, 2);
    EXPECT_EQ(sales.getNumOfSlot(kFriend), 5);
    EXPECT_EQ(sales.getItems(kFriend).size(), 5u);
    EXPECT_TRUE(sales.getItems(7).empty()) << "no such market";

    // Cleared so that the message checked below can come from the second response alone.
    log.clear();
    sales.setData(kFriend, parse(R"({"data":{"capacity":"2000000000","market_id":"x-market-1",
        "user_id":"x","slots":[]}})"));
    // The capacity decides how many slot entries are made, so it is held to 1000 instead of making
    // two billion of them.
    EXPECT_EQ(sales.getNumOfSlot(kFriend), RoadSideShopData::MAX_CAPACITY);
    EXPECT_TRUE(log.contains("capacity 2000000000 cut to 0-1000"));
}

TEST_F(SaleOrderManagerTest, ServerCopiesReplaceSlotsByTheUpdateRules) {
    struct Case {
        const char* rule;
        // True when the player's side changed the slot last, false when a server copy filled it.
        bool localSlot;
        // The buyer of the order "mine" (created 14:07:09) held before; null
        // for an empty slot.
        const char* heldBuyer;
        const char* newId;
        const char* newBuyer;
        const char* newCreated;
        // Null when the slot must end empty.
        const char* expectedId;
        const char* expectedBuyer;
        bool serverOwnedAfter;
    };
    // The held order dates from 14:07:09, so copies one second later and one second earlier lie on
    // either side of the rule for local slots. For the same id the time does not count: the sale
    // is taken with no creation time at all, and an unsold copy from 20:00:00 changes nothing. A
    // sold order keeps its buyer even in a server-owned slot, which otherwise takes any copy.
    const Case cases[] = {
        {"a server-owned slot takes any copy", false, "", "other", "", "2017-05-03 10:00:00",
         "other", "", true},
        {"a newer order replaces a local one", true, "", "other", "", "2017-05-03 14:07:10",
         "other", "", true},
        {"an older order does not", true, "", "other", "", "2017-05-03 14:07:08", "mine", "",
         false},
        {"the sale of the local order is taken", true, "", "mine", "pal", "", "mine", "pal", true},
        {"the same unsold order changes nothing", true, "", "mine", "", "2017-05-03 20:00:00",
         "mine", "", false},
        {"a local empty slot keeps nothing", true, nullptr, "other", "pal", "2017-05-03 20:00:00",
         nullptr, nullptr, false},
        {"a sold order never takes an unsold copy of itself", false, "pal", "mine", "",
         "2017-05-03 20:00:00", "mine", "pal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A fresh shop for each rule, used without the manager, so that nothing but the update
        // rule decides the outcome.
        RoadSideShopData shop;
        shop.init("me-market-1", 2, "me");
        const std::string heldBuyer = c.heldBuyer ? c.heldBuyer : "";
        if (c.localSlot) {
            shop.insertSaleOrder(1, order("mine", 1, "me", heldBuyer));
            // Deleting leaves the slot empty but still local. An untouched slot would not do,
            // since it takes server copies, as the other branch relies on.
            if (!c.heldBuyer) shop.deleteSaleOrder(1);
        } else {
            shop.updateSaleOrderFromServer(1, order("mine", 1, "me", heldBuyer));
        }
        shop.updateSaleOrderFromServer(1, order(c.newId, 1, "me", c.newBuyer, c.newCreated));
        // Read through the list, whose entries exist for empty slots too; getSaleOrder returns
        // null for those.
        EXPECT_EQ(shop.getSaleOrders()[1]->fromServer, c.serverOwnedAfter);
        const SaleOrder* kept = shop.getSaleOrder(1);
        if (!c.expectedId) {
            EXPECT_EQ(kept, nullptr);
            continue;
        }
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->market_transition_id, c.expectedId);
        EXPECT_EQ(kept->buyer_user_id, c.expectedBuyer);
    }
}

TEST_F(SaleOrderManagerTest, ASoldOrderStaysSoldWhenAnOlderUnsoldCopyArrives) {
    // Made by the player, so the slot is local until the sale arrives.
    sales.addNewOrder(kOwn, 3, "crop-01", 4, 30, false, false);
    const std::string id = at(kOwn, 3)->market_transition_id;
    // Id and creation time are those of the held order, so the buyer alone makes this copy count.
    auto sold = order(id, 3, "me", "pal", at(kOwn, 3)->create_time);
    // The handler takes ownership, so sold must not be used after this.
    sales.handleMQTTSaleOrderComplete(std::move(sold));
    EXPECT_TRUE(sales.isOrderSold(kOwn, 3));

    // A late copy from before the sale. Taking it would wipe out the buyer and put the order back
    // on offer.
    sales.handleMQTTSaleOrderComplete(order(id, 3, "me", "", at(kOwn, 3)->create_time));
    EXPECT_TRUE(sales.isOrderSold(kOwn, 3));
    EXPECT_EQ(at(kOwn, 3)->buyer_user_id, "pal");
    EXPECT_EQ(storage.getCoin(), 0) << "the seller is paid only on collection";
}

TEST_F(SaleOrderManagerTest, ANewOrderIsThePlayersAndStartsItsAdvert) {
    // A paid advert runs as long as a free one. They differ in the command sent and in whether the
    // player's free advert time moves.
    struct Case {
        bool advert;
        bool paid;
        long long advertEnd;
        long long freeAdvertEnd;
        std::vector<std::string> commandKinds;
    };
    // Far from any time the test clock gives, so an untouched value can be told from a rewritten
    // one.
    const long long earlierFreeEnd = 77;
    const Case cases[] = {
        {false, false, 0, earlierFreeEnd, {"post"}},
        {true, false, kNowMs + 10800 * 1000, kNowMs + 300 * 1000, {"post", "free-ad"}},
        {true, true, kNowMs + 10800 * 1000, earlierFreeEnd, {"post", "paid-ad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.advert) + std::to_string(c.paid));
        // Set again for each case, because the free advert moves it.
        users.setLatestFreeAdEndTime(UserDataManager::PLAYER, earlierFreeEnd);
        sales.commands.clear();
        // Each case sells into slot 1 again, and the new order takes the place of the one before.
        sales.addNewOrder(kOwn, 1, "crop-02", 7, 55, c.advert, c.paid);
        const SaleOrder* made = at(kOwn, 1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->market_transition_id.rfind("me-", 0), 0u);
        EXPECT_EQ(made->item_id, "crop-02");
        EXPECT_EQ(made->quantity, 7);
        EXPECT_EQ(made->price, 55);
        EXPECT_EQ(made->position, 1);
        EXPECT_EQ(made->market_id, "me-market-1");
        EXPECT_EQ(made->seller_user_id, "me");
        EXPECT_EQ(made->buyer_user_id, "");
        // The time comes from the test clock and is written in the server's text form, which is
        // what the creation times of server copies are compared with.
        EXPECT_EQ(made->create_time, TimeUtil::converTimeToServerTimestamp(kNowMs, 8));
        EXPECT_EQ(made->advertise_end_timestamp, c.advertEnd);
        EXPECT_EQ(users.getLatestFreeAdEndTime(UserDataManager::PLAYER), c.freeAdvertEnd);
        std::vector<std::string> expected;
        for (const std::string& kind : c.commandKinds) {
            expected.push_back(kind + " " + made->market_transition_id);
        }
        // The id is generated, so the expected commands are put together from the order that was
        // made. The post must come before the advert.
        EXPECT_EQ(sales.commands, expected);
    }
    sales.commands.clear();
    // Positions end at 5. The refusal has to come before both the post and the advert, so neither
    // command may appear.
    sales.addNewOrder(kOwn, 6, "crop-02", 1, 1, true, false);
    EXPECT_TRUE(sales.commands.empty()) << "no slot 6 in a market of six";
}

TEST_F(SaleOrderManagerTest, AdvertsRunForThreeHoursAndFreeOnesCoolDownForFiveMinutes) {
    EXPECT_FALSE(sales.createAdv(kOwn, 2, false)) << "no order";
    EXPECT_FALSE(sales.isAdvExpired(kOwn, 2)) << "no order, nothing expires";
    sales.insertItem(kOwn, 2, order("t1", 2, "me"));
    EXPECT_TRUE(sales.isAdvExpired(kOwn, 2)) << "never advertised";

    // One call sets two times: the order's advert ends after 3 h, or 10,800,000 ms, and the
    // player's wait for the next free advert ends after 5 min, or 300,000 ms.
    ASSERT_TRUE(sales.createAdv(kOwn, 2, false));
    EXPECT_EQ(at(kOwn, 2)->advertise_end_timestamp, kNowMs + 10800000);
    EXPECT_EQ(users.getLatestFreeAdEndTime(UserDataManager::PLAYER), kNowMs + 300000);
    EXPECT_EQ(sales.commands, std::vector<std::string>{"free-ad t1"});
    EXPECT_FALSE(sales.isAdvExpired(kOwn, 2));
    // The clock now stands exactly on the end time, which still counts as running; an advert has
    // expired once the clock is past it.
    advanceSeconds(10800);
    EXPECT_FALSE(sales.isAdvExpired(kOwn, 2)) << "still running at its last millisecond";
    advanceSeconds(1);
    EXPECT_TRUE(sales.isAdvExpired(kOwn, 2));

    // A marker value that a free advert would overwrite with the clock time plus 5 minutes.
    users.setLatestFreeAdEndTime(UserDataManager::PLAYER, 5);
    ASSERT_TRUE(sales.createAdv(kOwn, 2, true));
    EXPECT_EQ(users.getLatestFreeAdEndTime(UserDataManager::PLAYER), 5) << "a paid advert";
}

TEST_F(SaleOrderManagerTest, BuyingFromAFriendCompletesOnceWhenTheServerAnswers) {
    storage.addCoin(100);
    RecordingShopMenu* menu = openShopMenu();
    sales.insertItem(kFriend, 1, order("t1", 1, "pal"));
    // Tried first, so the command list below also shows that a refused purchase sends nothing.
    EXPECT_FALSE(sales.buyOrder(kFriend, 0, "me")) << "an empty slot";

    // True means that the request went out, not that the goods are bought: coins and stock wait
    // for the completion.
    ASSERT_TRUE(sales.buyOrder(kFriend, 1, "me"));
    EXPECT_EQ(sales.commands, std::vector<std::string>{"complete t1"});
    EXPECT_FALSE(_isTouchable) << "frozen until the answer";
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    EXPECT_NE(scene->getChildByName(Utils::kFreezeNodeName), nullptr);
    EXPECT_EQ(storage.getCoin(), 100);

    // The answer is the same order with its buyer filled in. It unfreezes the game, takes 30
    // coins, stores the 4 items, shows the purchase and marks the slot as sold.
    sales.handleMQTTSaleOrderComplete(order("t1", 1, "pal", "me"));
    EXPECT_TRUE(_isTouchable);
    EXPECT_EQ(scene->getChildByName(Utils::kFreezeNodeName), nullptr);
    EXPECT_EQ(storage.getCoin(), 70);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 4);
    EXPECT_EQ(menu->shown, std::vector<std::string>{"1 crop-01 x4"});
    EXPECT_TRUE(sales.isOrderSold(kFriend, 1));

    // The same completion again changes nothing.
    sales.handleMQTTSaleOrderComplete(order("t1", 1, "pal", "me"));
    // A message delivered twice must not be charged twice, so the coins stay at 70 rather than
    // drop to 40.
    EXPECT_EQ(storage.getCoin(), 70);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 4);
    EXPECT_EQ(menu->shown.size(), 1u);
}

TEST_F(SaleOrderManagerTest, CompletionsOfOtherBuyersOnlyUpdateTheVisitedMarket) {
    storage.addCoin(100);
    sales.insertItem(kFriend, 2, order("t2", 2, "pal"));
    // The slot must show as sold, but a completion with another buyer moves none of the player's
    // coins.
    sales.handleMQTTSaleOrderComplete(order("t2", 2, "pal", "someone"));
    EXPECT_TRUE(sales.isOrderSold(kFriend, 2));
    EXPECT_EQ(storage.getCoin(), 100);

    // A purchase by the player in a market not shown still reaches storage.
    sales.handleMQTTSaleOrderComplete(order("t3", 0, "stranger", "me"));
    // 100 - 30: the buyer decides who pays, whatever market is on show.
    EXPECT_EQ(storage.getCoin(), 70);
    // The seller does not own the visited market, so the order must not turn up in slot 0 there.
    EXPECT_EQ(at(kFriend, 0), nullptr);
}

TEST_F(SaleOrderManagerTest, BuyingFromTheDailyStoreIsImmediate) {
    storage.addCoin(100);
    RecordingShopMenu* menu = openShopMenu();
    sales.insertItem(kStore, 4, order("4", 4, "npc_randy"));

    // No answer is waited for: slot, coins, stock and menu have changed by the time the call
    // returns.
    ASSERT_TRUE(sales.buyOrder(kStore, 4, "me"));
    EXPECT_EQ(at(kStore, 4)->buyer_user_id, "me");
    EXPECT_TRUE(sales.isOrderSold(kStore, 4));
    EXPECT_EQ(storage.getCoin(), 70);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 4);
    EXPECT_EQ(menu->shown, std::vector<std::string>{"4 crop-01 x4"});
    EXPECT_TRUE(sales.commands.empty());
    // A store purchase is reported as a server action in the general batch, not as a broker
    // command. Its parameters are the time and the position, without the order id.
    EXPECT_NE(generalBatch().find(R"("type":"consume-dailystore","parameters":{"timestamp":)" +
                                  std::to_string(kNowMs) + R"(,"position":4})"),
              std::string::npos)
        << generalBatch();
}

TEST_F(SaleOrderManagerTest, CollectingAndDroppingEmptyTheSlot) {
    storage.addCoin(10);
    // An order with a buyer is sold and can be collected; the one without is taken off the market
    // by dropping it.
    sales.insertItem(kOwn, 0, order("sold", 0, "me", "pal"));
    sales.insertItem(kOwn, 1, order("unsold", 1, "me"));

    sales.collectOrder(kOwn, 0);
    // 10 + 30: collecting is the moment the seller is paid.
    EXPECT_EQ(storage.getCoin(), 40);
    EXPECT_EQ(at(kOwn, 0), nullptr);
    sales.dropOrder(kOwn, 1);
    EXPECT_EQ(at(kOwn, 1), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0) << "dropping returns no goods here";
    EXPECT_EQ(sales.commands, (std::vector<std::string>{"collect sold", "delete unsold"}));

    // Both slots are empty by now, so repeating the calls must pay nothing and send nothing.
    sales.collectOrder(kOwn, 0);
    sales.dropOrder(kOwn, 1);
    EXPECT_EQ(storage.getCoin(), 40) << "empty slots";
    EXPECT_EQ(sales.commands.size(), 2u);
}

TEST_F(SaleOrderManagerTest, TheOfflineDemoModeTradesWithoutCommands) {
    // Set after the fixture has built its manager, so these calls must look at the flag when they
    // run.
    _debug = true;
    storage.addCoin(10);
    sales.addNewOrder(kOwn, 0, "crop-01", 1, 5, true, true);
    sales.insertItem(kOwn, 1, order("sold", 1, "me", "pal"));
    sales.insertItem(kFriend, 1, order("t1", 1, "pal"));
    sales.insertItem(kStore, 1, order("1", 1, "npc_randy"));

    // Reports success without freezing the game, since no answer would come to lift the freeze.
    EXPECT_TRUE(sales.buyOrder(kFriend, 1, "me"));
    EXPECT_TRUE(sales.buyOrder(kStore, 1, "me"));
    EXPECT_FALSE(sales.isOrderSold(kStore, 1)) << "a purchase changes nothing";
    EXPECT_TRUE(_isTouchable);
    sales.collectOrder(kOwn, 1);
    sales.dropOrder(kOwn, 0);
    // The 30 collected on top of 10. The two purchases at 30 each were not charged, or the sum
    // would be lower.
    EXPECT_EQ(storage.getCoin(), 40);
    EXPECT_EQ(at(kOwn, 0), nullptr);
    EXPECT_TRUE(sales.commands.empty());
    EXPECT_EQ(generalBatch(), "");
}

TEST_F(SaleOrderManagerTest, TheOfflineDemoModeStartsWithSixEmptySlotsOfItsOwn) {
    // Has to come before the manager is constructed, as that is when the six slots are set up. The
    // fixture's manager already exists and could not show this.
    _debug = true;
    RecordingSales demo;
    const RoadSideShopData* own = demo.getShop(kOwn);
    EXPECT_EQ(own->getCapcity(), 6);
    EXPECT_EQ(own->getMarketId(), "me-market-1");
    EXPECT_EQ(own->getMarketUserId(), "me");
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(own->getSaleOrder(slot), nullptr);
}

TEST_F(SaleOrderManagerTest, PublishedOrdersReachOnlyTheVisitedMarket) {
    // Slot 0 is free, so it stays empty because of the seller and not for want of room.
    sales.handleMQTTSaleOrderPublish(order("mine", 0, "me"));
    EXPECT_EQ(at(kOwn, 0), nullptr) << "the player's own are known already";
    sales.handleMQTTSaleOrderPublish(order("theirs", 0, "stranger"));
    EXPECT_EQ(at(kFriend, 0), nullptr);
    // The seller pal owns the friend market made in SetUp, which is how a published order finds
    // its place.
    sales.handleMQTTSaleOrderPublish(order("new", 3, "pal"));
    ASSERT_NE(at(kFriend, 3), nullptr);
    EXPECT_EQ(at(kFriend, 3)->market_transition_id, "new");

    sales.handleMQTTSaleOrderDelete(order("new", 3, "pal"));
    EXPECT_NE(at(kFriend, 3), nullptr) << "a deletion leaves the shown market as it is";
}

TEST_F(SaleOrderManagerTest, ASoldOutAnswerUnfreezesTheGame) {
    sales.insertItem(kFriend, 1, order("t1", 1, "pal"));
    ASSERT_TRUE(sales.buyOrder(kFriend, 1, "me"));
    // Asserted first: had buying not frozen the game, the last check would pass without the
    // handler doing anything.
    ASSERT_FALSE(_isTouchable);
    // The message carries no order, so unfreezing cannot depend on which purchase failed.
    sales.handleMQTTSaleOrderError();
    EXPECT_TRUE(_isTouchable);
}

TEST_F(SaleOrderManagerTest, TheMarketListStartsWithTheCharacterAndWrapsAround) {
    // The last row repeats the character's own id with another name and level, to show that it
    // makes no second entry.
    const std::string levels =
        R"([{"facebook_id":"","user_id":"ann","name":"Ann","user_level":"12"},
        {"facebook_id":"","user_id":"bo","name":"Bo","user_level":"3"},
        {"facebook_id":"","user_id":"npc_randy","name":"Twice","user_level":"1"}])";
    // The list is built from the followers known at that moment, so they must be set before
    // initAvailableShopList is called.
    FriendDataManager::getInstance()->setFollowedBy(parse(levels));
    sales.initAvailableShopList();

    const std::vector<VisibleShopData*>& list = sales.getSortedList();
    ASSERT_EQ(list.size(), 3u) << "the character is listed once";
    // Ann comes first in the input but second here, and the character stands last.
    EXPECT_EQ(list[0]->user_id, "bo");
    EXPECT_EQ(list[1]->user_id, "ann");
    EXPECT_EQ(list[2]->user_id, "npc_randy");
    // Name and level are the game's own values for the character, not the "Twice" and 1 of the
    // follower row.
    EXPECT_EQ(list[2]->name, _randyName);
    EXPECT_EQ(list[2]->level, _randyLevel);

    // No market is chosen yet, and from -1 the next index comes out as 0.
    EXPECT_EQ(sales.getCurIndex(), -1);
    EXPECT_EQ(sales.getNextIndex(), 0);
    // With three entries index 2 is the last, so next wraps to 0; from 0, previous wraps back to
    // 2.
    sales.setCurIndex(2);
    EXPECT_EQ(sales.getNextIndex(), 0);
    EXPECT_EQ(sales.getPrevIndex(), 1);
    sales.setCurIndex(0);
    EXPECT_EQ(sales.getPrevIndex(), 2);
    EXPECT_EQ(sales.getNextIndex(), 1);

    // The follower list belongs to a singleton and would otherwise carry over into other tests.
    for (const char* id : {"ann", "bo", "npc_randy"}) {
        FriendDataManager::getInstance()->removeFollowedBy(id);
    }
}

}  // namespace
