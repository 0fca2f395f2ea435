// Trading in the roadside shop through its boxes against the development
// server: the game's player buys in another account's shop and collects its
// own sale, and a fresh login shows the server agreeing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/roadside_shop_item.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/ui/trade/sell_edit_popup_menu.h"
#include "game/ui/trade/sell_popup_menu.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/server/mqtt_client.h"
#include "tests/support/menu_touch.h"
#include "tests/support/one_finger.h"

namespace {

constexpr int kOwn = PlayerRoadSideShopData::PLAYER;
constexpr int kFriend = PlayerRoadSideShopData::FRIEND;

StorageDataManager* storage() { return StorageDataManager::getInstance(); }
SaleOrderManager* sales() { return SaleOrderManager::getInstance(); }

std::string requestTopic(const std::string& u) {
    return "private/command/" + u + "/server/request";
}

// Two accounts take part: the game itself, logged in through LoginTest and tapped through
// OneFinger, and a scripted one that talks to the server by HTTP and the broker. Tests call
// loginTrader first and otherTrader after it, then act on one side and wait with runUntil until
// the other side shows the effect.
class RoadsideShopFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        const char* source = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
        http = std::make_unique<servertest::TestClient>(harness().httpPort());
    }
    // The storage singleton outlives this fixture, so it has to forget the address of the silo
    // member. The broker client, the menu and the game's own link are shut before the base class
    // tears down.
    void TearDown() override {
        storage()->setSiloInfo(nullptr);
        mqtt.reset();
        RoadsideShopMenu::tryClose();
        MQTTManager::getInstance()->gamePause();
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::LoginTest::TearDown();
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }
    // The game's player at the shop's level with coins and goods, then the
    // broker link up.
    void loginTrader() {
        // The first login gives the statements below an account id to work on; the second brings
        // the changed level, coins and stock into the client.
        ASSERT_TRUE(login());
        sql("UPDATE users SET user_level = 7, coin = 200 WHERE user_id = '" + account_user_id +
            "'");
        sql("INSERT OR REPLACE INTO stocks VALUES ('" + account_user_id + "', 'crop-01', 10)");
        ASSERT_TRUE(login());
        // What the farm's map and the game scene do as they start: the silo
        // registers its capacity and the game takes touches.
        silo.capacity = 50;
        storage()->setSiloInfo(&silo);
        _isTouchable = true;
        MQTTManager::getInstance()->enableMQTT();
        pumpBroker = true;
        ASSERT_TRUE(runUntil([] { return linkReady(); }));
    }
    // Polled by runUntil. Being connected is not enough: a message published before its topic's
    // subscription is confirmed could be missed, so one unconfirmed entry makes this false.
    // Guild-only entries are passed over and do not hold up the wait.
    static bool linkReady() {
        MQTTManager* link = MQTTManager::getInstance();
        if (!link->isMQTTConnected()) return false;
        for (const SubscrideInfo& info : link->getSubscriptions()) {
            if (!info.subscribed && !info.guildOnly) return false;
        }
        return true;
    }
    static bool queueIdle() { return SendActionManager::getInstance()->isHandleAllActionBatch(); }
    // Closes any open menu and runs a frame on either side of the opening, so the box comes from a
    // newly opened menu that has been through the main loop. A box from an earlier call belonged
    // to the menu closed here, so ask again instead of keeping it. Null when the menu does not
    // open.
    RoadsideShopItem* openedBox(int type, int index) {
        RoadsideShopMenu::tryClose();
        frame();
        RoadsideShopMenu* menu = RoadsideShopMenu::tryOpen(type);
        frame();
        return menu ? menu->boxAt(index) : nullptr;
    }
    void tapBox(RoadsideShopItem* box) { tap(box->convertToWorldSpaceAR(eng::Vec2::ZERO)); }
    // Another account at the shop's level with goods, and its broker client.
    std::unique_ptr<servertest::Player> otherTrader() {
        auto other = std::make_unique<servertest::Player>(*http, servertest::newAccountId());
        EXPECT_TRUE(other->registerAndLogin());
        sql("UPDATE users SET user_level = 7 WHERE user_id = '" + other->id() + "'");
        sql("INSERT OR REPLACE INTO stocks VALUES ('" + other->id() + "', 'crop-01', 10)");
        // The broker connection uses the token from the HTTP login, so it has to come after
        // registerAndLogin. The client is kept in the fixture, and TearDown lets it go.
        mqtt = std::make_unique<servertest::MqttTestClient>(other->id());
        EXPECT_EQ(mqtt->connectWithin(harness().brokerPort(), other->id(), other->token(), 5000),
                  0);
        return other;
    }
    static void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60.0f); }
    // A tap on a named child of a popup, and the frame that follows it.
    static bool tapChild(const std::string& path) {
        const bool tapped = tapMenuChild(path);
        frame();
        return tapped;
    }
    // The sell popup opened on the box, crop-01 chosen by its cell, and
    // confirmed by the given button.
    void sellByTaps(int boxIndex, bool freeAdvert, const char* confirm) {
        // The tap's effect depends on the box: an empty one of the player's own opens
        // SellPopupMenu, an occupied one SellEditPopupMenu, so boxIndex must name an empty box. A
        // fatal assertion that fails in here ends this helper, not the test that called it.
        RoadsideShopItem* box = openedBox(kOwn, boxIndex);
        ASSERT_NE(box, nullptr);
        tapBox(box);
        frame();
        ASSERT_NE(findPopup<SellPopupMenu>(), nullptr);
        ASSERT_TRUE(tapChild("SellPopupMenu/crop-01/item_icon"));
        if (freeAdvert) {
            ASSERT_TRUE(tapChild("SellPopupMenu/ad_button"));
        }
        ASSERT_TRUE(tapChild(std::string("SellPopupMenu/") + confirm));
        EXPECT_EQ(findPopup<SellPopupMenu>(), nullptr) << "the sale closes the popup";
        ASSERT_TRUE(runUntil([] { return queueIdle(); }));
    }

    std::unique_ptr<servertest::TestClient> http;
    std::unique_ptr<servertest::MqttTestClient> mqtt;
    StorageBuildingData silo;
};

// The order is not made in this client: the seller posts it through its own broker client, and the
// game learns of it by reading the market. The price of 4 is for the whole lot of 2, so the buyer
// pays 4 and not 8.
TEST_F(RoadsideShopFlowTest, ABuyThroughAFriendsBoxIsCompletedAndAFreshLoginAgrees) {
    loginTrader();
    std::unique_ptr<servertest::Player> seller = otherTrader();
    const std::string market = seller->id() + "-market-1";
    // Subscribed before the order is posted, so that its update cannot slip by. The wait after the
    // publish then shows that the server has handled the order and the market can be read.
    ASSERT_TRUE(mqtt->subscribe("public/market/" + market + "/update", 1, 3000));
    const std::string order = servertest::newId(seller->id());
    mqtt->publish(requestTopic(seller->id()),
                  R"({"type":"post-transaction","user_id":")" + seller->id() +
                      R"(","payload":{"market_transaction_id":")" + order +
                      R"(","item_id":"crop-01","price":"4","quantity":"2","position":"0",)"
                      R"("market_id":")" +
                      market + R"(","seller_user_id":")" + seller->id() + R"("}})",
                  2);
    ASSERT_TRUE(mqtt->waitForMessages(1, 3000));

    // The visit reads the seller's market and follows its updates.
    servertest::Reply shown = http->get("/market/1/" + market);
    ASSERT_TRUE(shown.doc) << shown.body;
    sales()->setData(kFriend, *shown.doc);
    MQTTManager::getInstance()->subscrideMarketTopic(market);
    ASSERT_TRUE(runUntil([] { return linkReady(); }));
    RoadsideShopItem* box = openedBox(kFriend, 0);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getItemId(), "crop-01");

    const int coins = storage()->getCoin();
    const int stock = storage()->getItemQtyByID("crop-01");
    // The tap freezes touches at once. The flag comes back with the answer, and the queue must be
    // empty as well before coins and stock are compared.
    tapBox(box);
    EXPECT_FALSE(_isTouchable) << "frozen until the server answers";
    ASSERT_TRUE(runUntil([] { return _isTouchable && queueIdle(); }));
    EXPECT_EQ(storage()->getCoin(), coins - 4);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), stock + 2);
    frame();
    EXPECT_TRUE(box->getSoldPanel()->isVisible()) << "the bought box greys";

    RoadsideShopMenu::tryClose();
    frame();
    // Logging in again loads the server's figures into the client, so a purchase booked on this
    // side alone would show up here.
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getCoin(), coins - 4);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), stock + 2);
}

TEST_F(RoadsideShopFlowTest, AnOwnSaleTurnsSoldOnTheMarketUpdateAndIsCollectedOnce) {
    loginTrader();
    RoadsideShopItem* box = openedBox(kOwn, 0);
    ASSERT_NE(box, nullptr);
    // The sell popup hands the sale to the box.
    ASSERT_TRUE(box->addNewOrder("crop-01", 3, 6, false, false));
    // The server must hold the sale before another account can complete it, so the queue is
    // emptied and the order's id copied before the buyer comes in.
    ASSERT_TRUE(runUntil([] { return queueIdle(); }));
    const SaleOrder* posted = sales()->getShop(kOwn)->getSaleOrder(0);
    ASSERT_NE(posted, nullptr);
    const std::string order = posted->market_transition_id;

    std::unique_ptr<servertest::Player> buyer = otherTrader();
    mqtt->publish(requestTopic(buyer->id()),
                  R"({"type":"complete-transaction","user_id":")" + buyer->id() +
                      R"(","payload":{"market_transaction_id":")" + order +
                      R"(","buyer_user_id":")" + buyer->id() + R"("}})",
                  2);
    ASSERT_TRUE(runUntil([box] { return box->getSoldPage()->isVisible(); }))
        << "the box turns sold with the market update";

    const int coins = storage()->getCoin();
    // The first tap collects the 6 coins; the second shows that the same sale does not pay twice,
    // which would make it 12.
    tapBox(box);
    frame();
    tapBox(box);
    EXPECT_EQ(storage()->getCoin(), coins + 6);
    EXPECT_TRUE(box->getEmptyPage()->isVisible());
    ASSERT_TRUE(runUntil([] { return queueIdle(); }));

    RoadsideShopMenu::tryClose();
    frame();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getCoin(), coins + 6);
    // Three of the ten went into the sale and collecting brings coins, not goods, so 7 remain. The
    // collected order no longer fills its slot.
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), 10 - 3);
    EXPECT_EQ(sales()->getShop(kOwn)->getSaleOrder(0), nullptr);
}

// The sell popup's sale with a free advert; the next sale finds the free
// advert cooling down and is advertised for a diamond; the server agrees.
TEST_F(RoadsideShopFlowTest, AFreeAdvertCoolsDownAndThePaidOneCostsADiamondOnEitherSide) {
    loginTrader();
    const int diamonds = storage()->getPremiumCoin();
    sellByTaps(0, true, "button_on_sale");
    const SaleOrder* first = sales()->getShop(kOwn)->getSaleOrder(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->quantity, 5) << "half the ten held";
    EXPECT_FALSE(sales()->isAdvExpired(kOwn, 0));
    const int64_t cooldownEnd =
        UserDataManager::getInstance()->getLatestFreeAdEndTime(UserDataManager::PLAYER);
    EXPECT_GT(cooldownEnd, 0);

    // The second box offers no free advert while it cools down, and the
    // box refuses one.
    RoadsideShopItem* box = openedBox(kOwn, 1);
    tapBox(box);
    frame();
    ASSERT_NE(findPopup<SellPopupMenu>(), nullptr);
    EXPECT_NE(farmtest::findMenuChild("SellPopupMenu/ad_colddown_panel"), nullptr);
    SellPopupMenu::tryClose();
    frame();
    // The first sale left 5, and half of that in whole numbers is 2, so this sale lists 2 and
    // leaves 3, which the check after the login writes as 10 - 5 - 2.
    sellByTaps(1, false, "diamond_button_panel");
    EXPECT_FALSE(sales()->isAdvExpired(kOwn, 1));
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - 1);
    EXPECT_FALSE(openedBox(kOwn, 0)->createAdvOnOrder(false)) << "a free one while it cools";

    RoadsideShopMenu::tryClose();
    frame();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - 1);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), 10 - 5 - 2);
    EXPECT_FALSE(sales()->isAdvExpired(kOwn, 0));
    EXPECT_FALSE(sales()->isAdvExpired(kOwn, 1));
    const int64_t stored =
        UserDataManager::getInstance()->getLatestFreeAdEndTime(UserDataManager::PLAYER);
    EXPECT_NEAR(static_cast<double>(stored), static_cast<double>(cooldownEnd), 10000.0)
        << "the paid advert did not restart the cool-down";
}

// A buyer takes the order while the sell-edit popup shows: the popup goes,
// the drop changes nothing, and a fresh login shows the sale as the
// server has it.
TEST_F(RoadsideShopFlowTest, ADropAfterTheOrderWasBoughtChangesNothingOnEitherSide) {
    loginTrader();
    sellByTaps(0, false, "button_on_sale");
    const SaleOrder* posted = sales()->getShop(kOwn)->getSaleOrder(0);
    ASSERT_NE(posted, nullptr);
    const std::string order = posted->market_transition_id;
    RoadsideShopItem* box = openedBox(kOwn, 0);
    tapBox(box);
    frame();
    ASSERT_NE(findPopup<SellEditPopupMenu>(), nullptr);
    // Taken after the sale, when the listed goods are already out of the stock: an unchanged stock
    // later means they did not come back, and unchanged diamonds mean the refused drop cost
    // nothing.
    const int diamonds = storage()->getPremiumCoin();
    const int stock = storage()->getItemQtyByID("crop-01");

    std::unique_ptr<servertest::Player> buyer = otherTrader();
    mqtt->publish(requestTopic(buyer->id()),
                  R"({"type":"complete-transaction","user_id":")" + buyer->id() +
                      R"(","payload":{"market_transaction_id":")" + order +
                      R"(","buyer_user_id":")" + buyer->id() + R"("}})",
                  2);
    // The popup closing is the sign that the market update has arrived. The drop is then called on
    // the box directly, since no popup is left to tap, and must be refused because the order is
    // sold.
    ASSERT_TRUE(runUntil([] { return findPopup<SellEditPopupMenu>() == nullptr; }))
        << "the popup goes with the order";
    EXPECT_FALSE(box->dropOrder());
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), stock);
    ASSERT_TRUE(runUntil([] { return queueIdle(); }));

    RoadsideShopMenu::tryClose();
    frame();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), stock);
    // A sold order keeps its slot until its owner collects it, so the slot is filled here, unlike
    // in the test that collects its sale.
    ASSERT_NE(sales()->getShop(kOwn)->getSaleOrder(0), nullptr);
    EXPECT_TRUE(sales()->isOrderSold(kOwn, 0)) << "sold to the buyer, waiting to be collected";
}

}  // namespace
