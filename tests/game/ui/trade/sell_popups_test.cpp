/*
 * Drives the roadside shop's two selling popups by taps and direct calls, then reads back what
 * they show and what they did to storage, sale orders, diamonds and the free advert's end time. A
 * popup is opened as a player would, by a tap on a box: an empty box leads to the sell popup, a
 * box with an order to the edit popup. Stock, prices and the cool-down are therefore set before
 * the popup opens. The list in sales.commands tells in which order sales were posted, advertised
 * and deleted, and a frame is run before a closed popup is expected to be gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/ui/trade/sell_edit_popup_menu.h"
#include "game/ui/trade/sell_popup_menu.h"
#include "tests/game/ui/trade/roadside_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/log_capture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// Prices that give the popup's proposals their edge cases: 2 and 10 below
// and above the 3.5 divisor's steps, 30 for a full sale.
const char kPricedItems[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "price": "2", "unlock_level": "1"},
    "crop-02": {"item_id": "crop-02", "price": "30", "unlock_level": "1"},
    "crop-04": {"item_id": "crop-04", "price": "10", "unlock_level": "1"},
    "rawproduct-01": {"item_id": "rawproduct-01", "price": "5", "unlock_level": "1",
                      "storage_type": "1"}}})";

// Null both for a path that finds nothing and for a node that is not a widget, so a caller that
// goes on to use the result relies on the layout holding the path.
eng::ui::Widget* widget(const std::string& path) {
    return dynamic_cast<eng::ui::Widget*>(findMenuChild(path));
}

std::string textOf(const std::string& path) {
    auto* text = dynamic_cast<eng::ui::Text*>(findMenuChild(path));
    return text ? text->getString() : "<none>";
}

// Whether the popup's first node of that name is shown, hidden or not.
bool shown(const char* popup, const std::string& name) {
    // Searches depth first: a child is compared by name before its own children are searched, and
    // the first match ends the search. It is a std::function because the lambda has to call
    // itself.
    std::function<const eng::Node*(const eng::Node*)> find = [&](const eng::Node* node) {
        for (const eng::Node* child : node->getChildren()) {
            if (child->getName() == name) return child;
            if (const eng::Node* deeper = find(child)) return deeper;
        }
        // The cast is needed because the lambda's return type is deduced, and a bare nullptr would
        // not agree with the node pointers returned above.
        return static_cast<const eng::Node*>(nullptr);
    };
    // The popup has to be a direct child of the running scene; the names below it may lie at any
    // depth.
    const eng::Node* root = eng::Director::getInstance()->getRunningScene()->getChildByName(popup);
    const eng::Node* node = root ? find(root) : nullptr;
    // A wrong name fails here, so an EXPECT_FALSE on the result can't pass just because the node
    // does not exist.
    EXPECT_NE(node, nullptr) << popup << " has no " << name;
    return node && node->isVisible();
}

// Touchable and drawn normal.
bool usable(const std::string& path) {
    // A widget that is not found counts as not usable.
    eng::ui::Widget* button = widget(path);
    return button && button->isTouchEnabled() && !button->isGrey();
}

// Adds the goods and the ways into both popups to the shop fixture. The helpers go through the
// same shop and storage the popups use, so the tests can check the effects there.
class SellPopupsTest : public RoadsideShopTest {
protected:
    void SetUp() override {
        RoadsideShopTest::SetUp();
        // Set after the base fixture's own set-up, so that the tests run with the prices above.
        StaticDataManager::getInstance()->setData(std::string(kPricedItems));
        // An end time of 0 lies in the past, so a test starts with the free advert on offer unless
        // it calls coolingDown().
        users.setLatestFreeAdEndTime(UserDataManager::PLAYER, 0);
    }
    // The own shop of two boxes, box 0 on sale when told, and the popup
    // opened by a tap on the box.
    SellPopupMenu* openSell() {
        // Box 1 gets no order here, which is what makes the tap lead to the sell popup. The result
        // is null when no such popup came up, so tests assert it first.
        RoadsideShopMenu* shop = open(kOwn, 2);
        tapBox(shop, 1);
        return findPopup<SellPopupMenu>();
    }
    // An advertEnd of 0 stands for an order without a running advert; other values are server
    // times in milliseconds.
    SellEditPopupMenu* openEdit(long long advertEnd = 0) {
        // The shop is opened first so that it has its two boxes, then the order goes into box 0,
        // and the shop is reopened so that the box shows it when tapped.
        RoadsideShopMenu* shop = open(kOwn, 2);
        auto onSale = order("mine", 0, "", 4, 6);
        onSale->seller_user_id = "me";
        onSale->advertise_end_timestamp = advertEnd;
        // Ownership moves to the shop data here, so the order's fields are filled in before this
        // line; later changes go through getSaleOrder().
        sales.insertItem(kOwn, 0, std::move(onSale));
        shop = reopen(kOwn);
        tapBox(shop, 0);
        return findPopup<SellEditPopupMenu>();
    }
    void coolingDown() {
        // The server time is in milliseconds, so 90 * 1000 ends the cool-down a minute and a half
        // from now.
        users.setLatestFreeAdEndTime(
            UserDataManager::PLAYER,
            static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) + 90 * 1000);
    }
    // Storage takes a change and not a total, so the difference is added: going from 5 to 0 adds
    // -5.
    void setDiamonds(int n) { storage.addPremiumCoin(n - storage.getPremiumCoin()); }
    // Null while the box holds no order, which the tests use to show that no sale took place.
    const SaleOrder* ownOrder(int slot) { return sales.getShop(kOwn)->getSaleOrder(slot); }
};

TEST_F(SellPopupsTest, EveryChildTheCodeLooksUpIsInTheLayouts) {
    // Both popups have this advert block but at different depths, so the paths are kept relative
    // and get their parent in the loop further down.
    const std::vector<std::string> advert = {
        "ad_panel/ad_text", "ad_panel/ad_button", "ad_colddown_panel/free_ad_text",
        "ad_colddown_panel/timer_text",
        "ad_colddown_panel/diamond_button_panel/diamond_panel/diamond"};
    std::vector<std::string> sell = {"screen_size",
                                     "popup_bg/button_silo_off",
                                     "popup_bg/button_silo_on",
                                     "popup_bg/button_barn_off",
                                     "popup_bg/button_barn_on",
                                     "popup_bg/order_popup/storage_listview",
                                     "popup_bg/order_popup/storage_scrollview",
                                     "popup_bg/order_popup/button_close",
                                     "popup_bg/order_popup/button_on_sale/on_sale_text",
                                     "popup_bg/order_popup/title_wood/title_text",
                                     "popup_bg/order_popup/title_wood/storage_bar/bar",
                                     "popup_bg/order_popup/title_wood/storage_bar/storage_text"};
    // These sit together under task_detail, the part that shows the chosen goods with the steppers
    // for quantity and price.
    for (const char* child :
         {"adjust_price_text", "numofitem_text", "item_icon", "coin_text", "button_minus_num",
          "button_add_num", "button_minus_price", "button_add_price"})
        sell.push_back(std::string("popup_bg/order_popup/task_detail/") + child);
    std::vector<std::string> edit = {
        "screen_size",
        "popup_bg/order_popup/title_wood/title_text",
        "popup_bg/order_popup/button_close",
        "popup_bg/order_popup/order_panel/item_icon",
        "popup_bg/order_popup/order_panel/qty_text",
        "popup_bg/order_popup/order_panel/coin_text",
        "popup_bg/order_popup/ad_in_use_page",
        "popup_bg/order_popup/ad_not_in_use_page/button_create_ad/create_ad_text",
        "popup_bg/order_popup/del_button/button_panel/diamond_panel/diamond"};
    // The sell popup has the block right under order_popup, the edit popup inside the page for
    // orders without an advert.
    for (const std::string& path : advert) {
        sell.push_back("popup_bg/order_popup/" + path);
        edit.push_back("popup_bg/order_popup/ad_not_in_use_page/" + path);
    }
    expectLayoutChildren("sell_popup.csb", sell);
    // One row of the goods list has room for two items.
    expectLayoutChildren("sell_popup_item_row.csb", {"storage_item/item_1", "storage_item/item_2"});
    expectLayoutChildren("sell_edit_popup.csb", edit);
}

TEST_F(SellPopupsTest, AnEmptyBoxOpensTheSellPopupAndABoxOnSaleTheEditPopupOverTheShop) {
    for (const char* set : {"pad", "phone"}) {
        SCOPED_TRACE(set);
        // Set before opening, so that the popups of this round are built with it.
        _padPhone = set;
        SellPopupMenu* sell = openSell();
        ASSERT_NE(sell, nullptr);
        // The popup knows which box it sells for; the index must be that of the tapped box, not of
        // the first free one.
        EXPECT_EQ(sell->getOwner()->getBoxIndex(), 1);
        EXPECT_EQ(sell->getType(), ItemData::SILO);
        EXPECT_GT(sell->getLocalZOrder(), findPopup<RoadsideShopMenu>()->getLocalZOrder());
        // The two pages have a pair of buttons each, and the page in front shows its "on" one. The
        // sell popup opens on the silo.
        EXPECT_TRUE(shown("SellPopupMenu", "button_silo_on"));
        EXPECT_FALSE(shown("SellPopupMenu", "button_silo_off"));
        ASSERT_TRUE(tapMenuChild("SellPopupMenu/button_close"));
        frame();
        EXPECT_EQ(findPopup<SellPopupMenu>(), nullptr);

        SellEditPopupMenu* edit = openEdit();
        ASSERT_NE(edit, nullptr);
        // The 4 and the 6 are the quantity and price openEdit() gave the order.
        EXPECT_EQ(textOf("SellEditPopupMenu/order_panel/qty_text"), "4x");
        EXPECT_EQ(textOf("SellEditPopupMenu/order_panel/coin_text"), "6");
        // The popups point at the shop's boxes and go with the shop.
        RoadsideShopMenu::tryClose();
        frame();
        EXPECT_EQ(findPopup<SellEditPopupMenu>(), nullptr);
    }
}

// The proposal is half the stock rounded down, kept from 1 to 10. The price is that quantity times
// the unit price divided by 3.5 and rounded down, and at least 1. For crop-04, 7 / 2 gives 3 and
// 10 / 3.5 gives 2, so 3 * 2 = 6. For crop-02, 25 / 2 gives 12, cut to 10, and 30 / 3.5 gives 8,
// so 80.
TEST_F(SellPopupsTest, ChoosingGoodsProposesHalfTheStockAndTheStepperStopsAtTheirBounds) {
    struct Case {
        const char* item;
        int stock;
        int quantity;
        int price;
        // Whether each stepper button can be used after the proposal. With one crop-01 in stock
        // the quantity can move neither way, and the price of 1 can only rise, up to the item's
        // whole price of 2.
        bool minusQuantity, plusQuantity, minusPrice, plusPrice;
    } cases[] = {
        {"crop-01", 1, 1, 1, false, false, false, true},
        {"crop-04", 7, 3, 6, true, true, true, true},
        // Ten reached: the quantity goes no higher; the ceiling is 300.
        {"crop-02", 25, 10, 80, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Stocked before opening, since the popup's list is tapped for this item right after.
        storage.setSiloItemQtyByID(c.item, c.stock);
        SellPopupMenu* popup = openSell();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(usable("SellPopupMenu/button_on_sale")) << "nothing chosen yet";
        ASSERT_TRUE(tapMenuChild(std::string("SellPopupMenu/") + c.item + "/item_icon"));
        // The tap on the icon has to select the goods and fill in the proposal in one go, without
        // a frame in between.
        EXPECT_EQ(popup->getSelectedItemId(), c.item);
        EXPECT_EQ(popup->getQuantity(), c.quantity);
        EXPECT_EQ(popup->getPrice(), c.price);
        EXPECT_EQ(textOf("SellPopupMenu/numofitem_text"), std::to_string(c.quantity) + "x");
        EXPECT_EQ(textOf("SellPopupMenu/coin_text"), std::to_string(c.price));
        EXPECT_EQ(usable("SellPopupMenu/button_minus_num"), c.minusQuantity);
        EXPECT_EQ(usable("SellPopupMenu/button_add_num"), c.plusQuantity);
        EXPECT_EQ(usable("SellPopupMenu/button_minus_price"), c.minusPrice);
        EXPECT_EQ(usable("SellPopupMenu/button_add_price"), c.plusPrice);
        EXPECT_TRUE(usable("SellPopupMenu/button_on_sale"));
        popup->close();
        frame();
        // Emptied again so that the next case finds only its own goods in the silo.
        storage.setSiloItemQtyByID(c.item, 0);
    }

    storage.setSiloItemQtyByID("crop-02", 25);
    SellPopupMenu* popup = openSell();
    popup->selectItem("crop-02");
    // The limit here is the 10 per order and not the stock, of which 15 would be left.
    popup->changeNumOfItem(+1);
    EXPECT_EQ(popup->getQuantity(), 10) << "plus at the limit changes nothing";
    EXPECT_EQ(popup->getPrice(), 80);
    // A step far past the ceiling is cut to it: 10 units at 30 each make 300.
    popup->changePrice(+1000);
    EXPECT_EQ(popup->getPrice(), 300) << "the item's whole price a unit";
    EXPECT_FALSE(usable("SellPopupMenu/button_add_price"));
    // One fewer lowers the ceiling, and the price with it.
    popup->changeNumOfItem(-1);
    EXPECT_EQ(popup->getQuantity(), 9);
    // Taking one unit price of 8 off would leave 292, still over the new ceiling of 9 * 30 = 270,
    // so the ceiling decides.
    EXPECT_EQ(popup->getPrice(), 270);
    storage.setSiloItemQtyByID("crop-04", 2);
    popup->close();
    frame();
    popup = openSell();
    popup->selectItem("crop-04");
    // Half of 2 is 1, which leaves room for exactly one step up.
    EXPECT_EQ(popup->getQuantity(), 1);
    popup->changeNumOfItem(+1);
    // A unit more raises the price by the proposed unit price, 10 / 3.5 rounded down to 2.
    EXPECT_EQ(popup->getPrice(), 2 + 2);
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/button_minus_num"));
    EXPECT_EQ(popup->getQuantity(), 1);
    EXPECT_EQ(popup->getPrice(), 2) << "one unit price less";
    EXPECT_FALSE(usable("SellPopupMenu/button_minus_num"));
}

TEST_F(SellPopupsTest, TheFillBarShowsTheStoreAndThePagesStartTheChoiceAnew) {
    // The share is stock by capacity, held between 0 and 1: 25 of 50 fills half, 80 of 50 fills
    // the bar and no more. A capacity of 0 must give an empty bar and not a division by zero.
    struct Case {
        int capacity;
        int stock;
        float share;
    } cases[] = {{50, 0, 0.0f}, {50, 25, 0.5f}, {50, 80, 1.0f}, {0, 5, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.stock));
        silo.capacity = c.capacity;
        storage.setSiloItemQtyByID("crop-01", c.stock);
        // Created before the popup opens, so that messages written during opening are caught.
        LogCapture log;
        SellPopupMenu* popup = openSell();
        ASSERT_NE(popup, nullptr);
        // An empty store logs this message and yields no rows; with goods in it the message must
        // not appear.
        EXPECT_EQ(log.contains("null list"), c.stock == 0);
        EXPECT_EQ(popup->getRows().size(), c.stock > 0 ? 1u : 0u);
        // The text is not cut as the bar is: an overfull store reads "80/50".
        EXPECT_EQ(textOf("SellPopupMenu/storage_text"),
                  std::to_string(c.stock) + "/" + std::to_string(c.capacity));
        // 292 is the width of the full bar, so half a store gives 146; the tolerance leaves room
        // for rounding.
        EXPECT_NEAR(widget("SellPopupMenu/storage_bar/bar")->getContentSize().width,
                    292.0f * c.share, 0.5f);
        popup->close();
        frame();
    }

    storage.setBarnItemQtyByID("rawproduct-01", 3);
    SellPopupMenu* popup = openSell();
    // The last case above left five crop-01 in the silo, so there is something to choose.
    popup->selectItem("crop-01");
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/ad_button"));
    EXPECT_TRUE(popup->isAdvertOn());
    // Changing the page has to drop both the chosen goods and the advert switch, or a choice made
    // in the silo could be put on sale from the barn page.
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/button_barn_off"));
    EXPECT_EQ(popup->getType(), ItemData::BARN);
    EXPECT_TRUE(popup->getSelectedItemId().empty());
    EXPECT_FALSE(popup->isAdvertOn());
    EXPECT_TRUE(shown("SellPopupMenu", "button_barn_on"));
    EXPECT_TRUE(shown("SellPopupMenu", "button_silo_off"));
    EXPECT_FALSE(shown("SellPopupMenu", "button_barn_off"));
    // The barn's goods must be listed at once, as no frame runs after the tap.
    EXPECT_NE(findMenuChild("SellPopupMenu/rawproduct-01"), nullptr);
    EXPECT_EQ(textOf("SellPopupMenu/title_text"), text("worldObject.storage-01.name"));
}

TEST_F(SellPopupsTest, ASaleByTapsTakesTheGoodsWithItsFreeAdvertAndStartsTheCooldown) {
    storage.setSiloItemQtyByID("crop-04", 7);
    ASSERT_NE(openSell(), nullptr);
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/crop-04/item_icon"));
    // From the proposal of 3 units for 6 coins, one step takes the price to 7.
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/button_add_price"));
    // This only sets the switch; the advert goes out together with the sale.
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/ad_button"));
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/button_on_sale"));
    frame();
    EXPECT_EQ(findPopup<SellPopupMenu>(), nullptr);
    const SaleOrder* posted = ownOrder(1);
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->quantity, 3);
    EXPECT_EQ(posted->price, 7);
    // The 3 units sold leave the store when the sale is posted: 7 - 3 = 4.
    EXPECT_EQ(storage.getItemQtyByID("crop-04"), 4);
    // The post has to come first, because the advert is for the order that it puts in the box.
    EXPECT_EQ(sales.commands, (std::vector<std::string>{"post crop-04", "ad free"}));
    // The free advert started its cool-down; the fixture had set this time to 0.
    EXPECT_GT(users.getLatestFreeAdEndTime(UserDataManager::PLAYER), 0);
    EXPECT_TRUE(findPopup<RoadsideShopMenu>()->boxAt(1)->getNewsIcon()->isVisible());
}

TEST_F(SellPopupsTest, ThePaidAdvertIsChargedOnlyOnceTheSaleWasTaken) {
    // Called before the popup opens, so that it comes up with the cool-down panel in place of the
    // free switch.
    coolingDown();
    storage.setSiloItemQtyByID("crop-04", 7);
    SellPopupMenu* popup = openSell();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(shown("SellPopupMenu", "ad_panel"));
    EXPECT_TRUE(shown("SellPopupMenu", "ad_colddown_panel"));
    // The server clock moves in whole seconds of the device clock, which
    // may tick once between setting the cool-down and showing it.
    EXPECT_THAT(
        textOf("SellPopupMenu/timer_text"),
        testing::AnyOf(Utils::getTimeStringFromSecond(90), Utils::getTimeStringFromSecond(89)));
    EXPECT_EQ(textOf("SellPopupMenu/diamond_button_panel/diamond"),
              std::to_string(_advColddownDiamond));

    // More than enough diamonds, so that the missing choice is the sole reason for the refusal.
    setDiamonds(5);
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/diamond_button_panel"));
    EXPECT_EQ(storage.getPremiumCoin(), 5) << "nothing chosen: nothing spent";
    EXPECT_NE(findPopup<SellPopupMenu>(), nullptr);

    ASSERT_TRUE(tapMenuChild("SellPopupMenu/crop-04/item_icon"));
    setDiamonds(0);
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/diamond_button_panel"));
    EXPECT_EQ(ownOrder(1), nullptr) << "too few diamonds: no sale";
    EXPECT_TRUE(sales.commands.empty());

    // Exactly the advert's price, so the sale goes through and leaves 0.
    setDiamonds(1);
    // Read before the sale to compare with afterwards, since a paid advert must not push this time
    // back.
    const int64_t cooldownEnd = users.getLatestFreeAdEndTime(UserDataManager::PLAYER);
    ASSERT_TRUE(tapMenuChild("SellPopupMenu/diamond_button_panel"));
    frame();
    EXPECT_EQ(findPopup<SellPopupMenu>(), nullptr);
    ASSERT_NE(ownOrder(1), nullptr);
    EXPECT_EQ(storage.getPremiumCoin(), 0);
    EXPECT_EQ(sales.commands, (std::vector<std::string>{"post crop-04", "ad paid"}));
    EXPECT_EQ(users.getLatestFreeAdEndTime(UserDataManager::PLAYER), cooldownEnd)
        << "a paid advert leaves the free one's cool-down";
}

TEST_F(SellPopupsTest, TheEditPopupOffersAnAdvertOnlyWhereNoneRunsAndFreeOnlyAfterTheCooldown) {
    const long long now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    // An advert that ends a minute from now is still running, so the popup shows its in-use page.
    SellEditPopupMenu* edit = openEdit(now + 60 * 1000);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(shown("SellEditPopupMenu", "ad_in_use_page"));
    EXPECT_FALSE(shown("SellEditPopupMenu", "ad_not_in_use_page"));
    edit->close();
    frame();

    // An ended advert: the offer, the create button grey until the switch is on.
    edit = openEdit(now - 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(shown("SellEditPopupMenu", "ad_not_in_use_page"));
    EXPECT_FALSE(usable("SellEditPopupMenu/button_create_ad"));
    ASSERT_TRUE(tapMenuChild("SellEditPopupMenu/ad_button"));
    EXPECT_TRUE(usable("SellEditPopupMenu/button_create_ad"));
    ASSERT_TRUE(tapMenuChild("SellEditPopupMenu/button_create_ad"));
    frame();
    EXPECT_EQ(findPopup<SellEditPopupMenu>(), nullptr);
    // The order was on sale already, so an advert is sent without a post.
    EXPECT_EQ(sales.commands, std::vector<std::string>{"ad free"});
    EXPECT_FALSE(sales.isAdvExpired(kOwn, 0));

    // The next one opens on the cool-down: its paid advert spends the
    // diamond once the box advertised, and a free one is refused meanwhile.
    sales.commands.clear();
    // Puts an order with an ended advert in the box again. The cool-down comes from the free
    // advert taken just before.
    edit = openEdit(now - 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(shown("SellEditPopupMenu", "ad_colddown_panel"));
    // Called directly, because the cool-down panel has taken the place of the free switch.
    EXPECT_FALSE(edit->createFreeAdvert());
    EXPECT_TRUE(sales.commands.empty());
    setDiamonds(1);
    ASSERT_TRUE(tapMenuChild("SellEditPopupMenu/diamond_button_panel"));
    frame();
    EXPECT_EQ(findPopup<SellEditPopupMenu>(), nullptr);
    EXPECT_EQ(storage.getPremiumCoin(), 0);
    EXPECT_EQ(sales.commands, std::vector<std::string>{"ad paid"});
}

TEST_F(SellPopupsTest, DroppingSpendsTheDiamondsButAnOrderSoldUnderThePopupClosesIt) {
    // Exactly the price of a drop, to show that having just enough is accepted.
    setDiamonds(_roadsideShopDropItemDiamond);
    ASSERT_NE(openEdit(), nullptr);
    ASSERT_TRUE(tapMenuChild("SellEditPopupMenu/del_button"));
    frame();
    EXPECT_EQ(findPopup<SellEditPopupMenu>(), nullptr);
    EXPECT_EQ(storage.getPremiumCoin(), 0) << "exactly the price leaves none";
    // The 4 units of the dropped order return to storage.
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 4);
    EXPECT_EQ(sales.commands, std::vector<std::string>{"delete mine"});

    // A buyer comes while the popup shows: drop and advert refuse, and the
    // popup goes on the next frame.
    sales.commands.clear();
    setDiamonds(5);
    // Takes away what the first drop returned, so that goods wrongly given back a second time
    // would show.
    storage.setSiloItemQtyByID("crop-01", 0);
    SellEditPopupMenu* edit = openEdit();
    ASSERT_NE(edit, nullptr);
    // Written straight into the order without telling the popup, which has to look at the order
    // again when asked to act.
    sales.getShop(kOwn)->getSaleOrder(0)->buyer_user_id = "pal";
    EXPECT_FALSE(edit->dropOrder());
    EXPECT_FALSE(edit->createPaidAdvert());
    // A refusal must leave the diamonds, the goods and the command list as they were.
    EXPECT_EQ(storage.getPremiumCoin(), 5);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    EXPECT_TRUE(sales.commands.empty());
    // Nothing here closes the popup; it notices the buyer by itself during this frame.
    frame();
    EXPECT_EQ(findPopup<SellEditPopupMenu>(), nullptr);
}

}  // namespace
}  // namespace farmtest
