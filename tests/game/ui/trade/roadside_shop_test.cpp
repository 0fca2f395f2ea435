/*
 * Checks how the roadside shop menu lays out its boxes and what trading in them does, for the
 * player's own shop, a friend's and the characters' store. Orders are put into the markets
 * directly, the menu is opened over them, and boxes are tapped or called. The results are read
 * from the recorded commands, the batch, the storage and the page each box shows. Cases in a loop
 * share one fixture, so each sets again what the one before may have changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "tests/game/ui/trade/roadside_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

TEST_F(RoadsideShopTest, EveryChildTheCodeLooksUpIsInTheLayouts) {
    expectLayoutChildren(
        "roadside_shop.csb",
        {"screen_size", "popup_bg", "popup_bg/button_close", "popup_bg/title_wood/title_text",
         "popup_bg/friend_photo_left/friend_photo/player_name",
         "popup_bg/friend_photo_left/friend_photo/level_star/player_level",
         "popup_bg/friend_photo_right/friend_photo/player_name",
         "popup_bg/friend_photo_right/friend_photo/level_star/player_level",
         "popup_bg/roadside_scrollview", "popup_bg/roadside_listview"});
    expectLayoutChildren("roadside_shop_item_row.csb", {"roadside_shop_item/item_1"});
    // Only the pad row has a second place: a pad row holds two boxes, a phone row one.
    expectLayoutChildren("roadside_shop_item_row.csb", {"roadside_shop_item/item_2"}, {"pad"});
    // The box templates are one file for both sets.
    const std::vector<std::pair<const char*, std::vector<std::string>>> shared = {
        {"UI/box_a.csb",
         {"box/empty_panel/empty", "box/on_sale_panel/product_icon",
          "box/on_sale_panel/item_number", "box/on_sale_panel/pricetag/price_text",
          "box/on_sale_panel/news_icon", "box/on_sale_panel/detail_panel/detail_text",
          "box/on_sale_panel/sold_panel/sold_text", "box/sold_panel/friend_photo/player_name",
          "box/sold_panel/coin_text"}},
        {"UI/box_add.csb", {"box", "diamond_panel/diamond"}},
    };
    for (const auto& [file, paths] : shared) {
        eng::Node* root = eng::ui::LayoutLoader::createNode(file);
        ASSERT_NE(root, nullptr) << file;
        // The paths above start below this node, not at the root of the file.
        eng::Node* box = root->getChildByName("roadsideshop_item");
        ASSERT_NE(box, nullptr) << file;
        for (const std::string& path : paths) {
            eng::Node* node = box;
            // Walks the path one name at a time and stops at the first missing node. For
            // "diamond_panel/diamond" the slash is at 13, so the first name is 0 to 13 and the
            // next starts at 14. No further slash is found, min turns npos into the length 21, and
            // start becomes 22, which ends the loop.
            for (size_t start = 0; node && start <= path.size();) {
                const size_t end = std::min(path.find('/', start), path.size());
                node = node->getChildByName(path.substr(start, end - start));
                start = end + 1;
            }
            EXPECT_NE(node, nullptr) << file << ": " << path;
        }
    }
}

TEST_F(RoadsideShopTest, RowsFollowTheLayoutSetAndTheAddButtonEndsTheOwnShop) {
    // The own shop needs one place more than it has boxes, for the button. On "phone" 3 + 1 places
    // make 4 rows; on "pad" 4 + 1 make 3 rows with the button first in the last, and 3 + 1 make 2
    // rows with the button second. A friend's 3 boxes need 2 rows and no button.
    struct Case {
        const char* set;
        int type;
        int slots;
        size_t rows;
        const char* button;
    } cases[] = {
        {"phone", kOwn, 3, 4, "3/item_1"},
        {"pad", kOwn, 4, 3, "2/item_1"},
        {"pad", kOwn, 3, 2, "1/item_2"},
        {"pad", kFriend, 3, 2, "none"},
        {"phone", kStore, 2, 2, "none"},
        // At the server's limit no box is offered for sale.
        {"pad", kOwn, _roadsideShopMaxBoxes, 6, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " type " + std::to_string(c.type) + " slots " +
                     std::to_string(c.slots));
        RoadsideShopMenu* menu = open(c.type, c.slots, c.set);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getRows().size(), c.rows);
        EXPECT_EQ(addButtonPlace(menu), c.button);
        for (int k = 0; k < c.slots; ++k) EXPECT_NE(menu->boxAt(k), nullptr) << k;
        // The place after the last box is no box, even where the add button stands on it.
        EXPECT_EQ(menu->boxAt(c.slots), nullptr);
        const eng::ui::Text* empty = menu->boxAt(0)->getEmpty();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getString(), c.type == kOwn ? text("normalPhase.empty") : "")
            << "visited shops show blank empty boxes";
    }
    // The pad shop of 4 boxes keeps the second placeholder of its last row.
    RoadsideShopMenu* menu = open(kOwn, 4, "pad");
    // It is the place the button moves to when a fifth box is bought.
    EXPECT_NE(menu->getRows().at(2)->getChildByName("item_2"), nullptr);
}

TEST_F(RoadsideShopTest, APadListNarrowerThanItsRowsKeepsItsSizeAndAShortOneIsNarrowed) {
    // Ten boxes and the button take 11 places, so 6 pad rows. Their widths are added up because
    // the pad list runs sideways.
    RoadsideShopMenu* wide = open(kOwn, 10, "pad");
    const float laidOut = wide->getListView()->getContentSize().width;
    const float rowWidth = wide->getRows().at(0)->getContentSize().width;
    // Guards the premise: if the rows fitted into the list, the last check would prove nothing.
    ASSERT_GT(6 * rowWidth, laidOut);
    // One box and the button fill a single row, so the list shrinks to the width of that row.
    RoadsideShopMenu* narrow = open(kOwn, 1, "pad");
    EXPECT_FLOAT_EQ(narrow->getListView()->getContentSize().width, rowWidth);
    // Opened once more to show that the narrowing belonged to that one menu and did not stick to
    // the layout.
    RoadsideShopMenu* full = open(kOwn, 10, "pad");
    EXPECT_FLOAT_EQ(full->getListView()->getContentSize().width, laidOut);
}

TEST_F(RoadsideShopTest, BuyingABoxMovesTheButtonChargesAndStopsAtTheServersLimit) {
    struct Case {
        const char* set;
        int slots;
        size_t rowsAfter;
        const char* buttonAfter;
    } cases[] = {
        {"pad", 3, 3, "2/item_1"},  // odd: the box takes column 2, a new row for the button
        {"pad", 4, 3, "2/item_2"},  // even: the button moves along its row
        {"phone", 2, 4, "3/item_1"},
        {"pad", _roadsideShopMaxBoxes - 1, 6, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.slots));
        // Empties the batch, so that the upgrade action found below can only come from this case.
        ServerActionManager::getInstance()->setData(3);
        // Read anew in each case, because the purchases all draw on the same purse.
        const int diamonds = storage.getPremiumCoin();
        RoadsideShopMenu* menu = open(kOwn, c.slots, c.set);
        ASSERT_NE(menu->getAddBoxButton(), nullptr);
        // Through the button's handler: on "phone" the button may lie in a
        // row scrolled out of the list.
        menu->addNewBoxBtnPtrOnTouch(menu->getAddBoxButton(), eng::ui::TouchEventType::ENDED);
        frame();
        EXPECT_EQ(sales.getNumOfSlot(kOwn), c.slots + 1);
        EXPECT_EQ(storage.getPremiumCoin(), diamonds - _roadsideShopAddNewBoxDiamond);
        EXPECT_TRUE(hasAction(batch(), "upgrade-market-slot", {{"user_id", "me"}}));
        EXPECT_NE(menu->boxAt(c.slots), nullptr) << "the new box";
        EXPECT_EQ(menu->getRows().size(), c.rowsAfter);
        // The menu's own rows and the list's items are kept separately and must grow together.
        EXPECT_EQ(menu->getListView()->getItems().size(), c.rowsAfter);
        EXPECT_EQ(addButtonPlace(menu), c.buttonAfter);
    }
    // Short of diamonds nothing is bought.
    storage.addPremiumCoin(-storage.getPremiumCoin() + _roadsideShopAddNewBoxDiamond - 1);
    ServerActionManager::getInstance()->setData(3);
    RoadsideShopMenu* menu = open(kOwn, 2);
    menu->addNewBox();
    EXPECT_EQ(sales.getNumOfSlot(kOwn), 2);
    EXPECT_EQ(writtenActions(batch()).size(), 0u);
}

TEST_F(RoadsideShopTest, OrdersShowTheirAdvertTheirUnlockLevelAndABadPositionIsSkipped) {
    // The shop is set up by hand, without open, because the orders have to be in it before the
    // menu is first built.
    sales.getShop(kOwn)->init("m", 5, "me");
    // The same number SetUp gives as server time. The three adverts have no end, an end 3600000 in
    // the past and one as far ahead, and only the last is still running.
    const long long now = 1000000;
    struct Advert {
        long long end;
        bool shown;
    } adverts[] = {{0, false}, {now - 3600000, false}, {now + 3600000, true}};
    for (int i = 0; i < 3; ++i) {
        auto made = order("t" + std::to_string(i), i);
        made->advertise_end_timestamp = adverts[i].end;
        sales.insertItem(kOwn, i, std::move(made));
    }
    sales.insertItem(kOwn, 3, order("locked", 3, "", 2, 9, "crop-03"));
    // A slot whose order names a position outside the shop.
    sales.insertItem(kOwn, 4, order("stray", 7));
    // Must exist before reopen, since the message about the stray order is logged while the menu
    // is built.
    LogCapture log;
    _padPhone = "phone";
    RoadsideShopMenu* menu = reopen(kOwn);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->boxAt(i)->getNewsIcon()->isVisible(), adverts[i].shown) << i;
        EXPECT_TRUE(menu->boxAt(i)->getOnSalePage()->isVisible());
        EXPECT_TRUE(menu->boxAt(i)->getPriceTag()->isVisible());
    }
    // The player is at level 1; crop-03 unlocks at 5.
    RoadsideShopItem* locked = menu->boxAt(3);
    // A locked box takes no touch and shows the level needed in place of its price.
    EXPECT_FALSE(locked->isTouchEnabled());
    EXPECT_FALSE(locked->getPriceTag()->isVisible());
    EXPECT_EQ(locked->getDetail()->getString(),
              text("normalPhase.unlockAt.head") + " 5 " + text("normalPhase.unlockAt.tail"));
    // The stray order sits in slot 4, but boxes are filled by the order's own position, so box 4
    // stays empty.
    EXPECT_TRUE(menu->boxAt(4)->getEmptyPage()->isVisible());
    EXPECT_TRUE(log.contains("Order stray at position 7 is outside the market's 5 boxes"));
}

TEST_F(RoadsideShopTest, BuyingInAFriendsShopChecksCoinsAndRoomAndASoldBoxTakesNoPurchase) {
    // The order costs 30 for 4 pieces. With 30 coins it can just be paid, with 29 it is one short,
    // and with 47 places of the silo taken 47 + 4 = 51 exceeds the 50.
    struct Case {
        int coins;
        int siloTotal;
        std::string popup;
        bool sent;
    } cases[] = {
        {30, 0, "", true},
        {29, 0, text("warning.notEnough.coin"), false},
        {30, 47, text("warning.notEnoughCapacity"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // A purchase sent freezes the game until the server answers.
        Utils::freezeGame(true, false);
        sales.commands.clear();
        // Adding the difference sets the purse to exactly the wanted sum, whatever the case before
        // has spent.
        storage.addCoin(c.coins - storage.getCoin());
        storage.setSiloItemQtyByID("crop-02", c.siloTotal);
        RoadsideShopMenu* menu = open(kFriend, 2);
        sales.insertItem(kFriend, 0, order("t1", 0));
        sales.insertItem(kFriend, 1, order("gone", 1, "someone"));
        menu = reopen(kFriend);
        // A popup left by the case before would otherwise be read as this one's.
        scene->removeChildByName(UIAction::kPopupName);
        tapBox(menu, 0);
        EXPECT_EQ(popupText(), c.popup);
        // Only a purchase that was sent locks the touches; a refused one leaves the game usable.
        EXPECT_EQ(_isTouchable, !c.sent);
        EXPECT_EQ(sales.commands,
                  c.sent ? std::vector<std::string>{"complete t1"} : std::vector<std::string>{});
        // The sold one is greyed with its mark and buys nothing.
        EXPECT_TRUE(menu->boxAt(1)->getSoldPanel()->isVisible());
        sales.commands.clear();
        // Without this the first case would still be frozen here, and the sold box would pass
        // merely because no touch reached it.
        Utils::freezeGame(true, false);
        tapBox(menu, 1);
        EXPECT_TRUE(sales.commands.empty());
    }
}

TEST_F(RoadsideShopTest, TheCharactersStoreSellsAtOnceAndTheBoxGreysOnTheNextFrame) {
    RoadsideShopMenu* menu = open(kStore, 1);
    sales.insertItem(kStore, 0, order("daily", 0, "", 3, 12));
    menu = reopen(kStore);
    tapBox(menu, 0);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 3);
    // The store's sale goes into the batch by position, and the goods are in the storage without
    // waiting for an answer.
    EXPECT_TRUE(hasAction(batch(), "consume-dailystore", {{"position", "0"}}));
    EXPECT_TRUE(menu->boxAt(0)->getSoldPanel()->isVisible());
    EXPECT_FALSE(menu->boxAt(0)->getPriceTag()->isVisible());
}

TEST_F(RoadsideShopTest, AnOwnBoxTurnsSoldWithinAFrameAndItsCoinsAreCollectedOnce) {
    RoadsideShopMenu* menu = open(kOwn, 2);
    sales.insertItem(kOwn, 0, order("mine", 0));
    menu = reopen(kOwn);
    RoadsideShopItem* box = menu->boxAt(0);
    ASSERT_TRUE(box->getOnSalePage()->isVisible());
    // Changes the order behind the menu's back, as a sale to a friend would. The box has to notice
    // it by itself in the next frame, with no reopen.
    sales.getShop(kOwn)->getSaleOrder(0)->buyer_user_id = "pal";
    frame();
    ASSERT_TRUE(box->getSoldPage()->isVisible());
    EXPECT_EQ(box->getCoin()->getString(), "30");
    const int coins = storage.getCoin();
    tapBox(menu, 0);
    // By now the first tap has emptied the box, so this one must bring neither another 30 coins
    // nor a second command.
    tapBox(menu, 0);
    EXPECT_EQ(storage.getCoin(), coins + 30);
    EXPECT_EQ(sales.commands, std::vector<std::string>{"collect mine"});
    EXPECT_TRUE(box->getEmptyPage()->isVisible());
    EXPECT_EQ(box->getItemId(), "");
}

TEST_F(RoadsideShopTest, DroppingReturnsTheGoodsForDiamondsButNotFromAFullStoreOrASoldBox) {
    RoadsideShopMenu* menu = open(kOwn, 2);
    sales.insertItem(kOwn, 0, order("ten", 0, "", 10));
    sales.insertItem(kOwn, 1, order("sold", 1, "pal", 10));
    menu = reopen(kOwn);
    const int diamonds = storage.getPremiumCoin();

    // The silo has room for 9 more, one less than the ten that would come back.
    storage.setSiloItemQtyByID("crop-02", 41);
    EXPECT_FALSE(menu->boxAt(0)->dropOrder()) << "no room for the ten";
    EXPECT_NE(sales.getShop(kOwn)->getSaleOrder(0), nullptr);
    // A sold order would hand the goods out twice.
    EXPECT_FALSE(menu->boxAt(1)->dropOrder());
    EXPECT_FALSE(menu->boxAt(1)->createAdvOnOrder(true));
    // None of the three refusals may cost anything, so the balance is checked after all of them.
    EXPECT_EQ(storage.getPremiumCoin(), diamonds);

    storage.setSiloItemQtyByID("crop-02", 0);
    EXPECT_TRUE(menu->boxAt(0)->dropOrder());
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 10);
    EXPECT_EQ(storage.getPremiumCoin(), diamonds - _roadsideShopDropItemDiamond);
    // The list holds this one entry, which also shows that the refused advert and the refused
    // drops sent no command.
    EXPECT_EQ(sales.commands, std::vector<std::string>{"delete ten"});
    EXPECT_TRUE(menu->boxAt(0)->getEmptyPage()->isVisible());
}

TEST_F(RoadsideShopTest, TheArrowsLeadToTheFarmListsEndsAndTheShopClosesOnce) {
    RoadsideShopMenu* menu = open(kOwn, 1);
    const auto& farms = sales.getSortedList();
    ASSERT_FALSE(farms.empty());
    auto* prevName = menu->getPrevPageButton()->getChildByName<eng::ui::Text*>("player_name");
    auto* nextName = menu->getNextPageButton()->getChildByName<eng::ui::Text*>("player_name");
    // The list works as a ring around the own shop: going back leads to its last farm, going on to
    // its first.
    EXPECT_EQ(prevName->getString(), farms.back()->name);
    EXPECT_EQ(nextName->getString(), farms.front()->name);

    menu->close();
    // A second close before the frame has to be harmless, as a quick double tap could cause it.
    menu->close();
    frame();
    EXPECT_EQ(findPopup<RoadsideShopMenu>(), nullptr);
}

}  // namespace
}  // namespace farmtest
