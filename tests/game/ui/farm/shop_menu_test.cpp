/*
 * Drives the farm's shop from opening it to dropping an item on the map, against a small price
 * table set for these tests. ShopMenuTest opens the shop, picks a tab, carries a row's icon to a
 * point on the screen and lets go. A purchase is then judged by the tile's occupant or the pen's
 * animals, the coins or tickets left, and the "construct", "spawn" or "move" actions written. The
 * world and the shop list are singletons, so SetUp and TearDown clear what one test would pass on
 * to the next; a row can be dragged only after its tab is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/shop_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/placing_actions.h"
#include "game/objects/ranch.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/shop_item.h"
#include "game/ui/farm/shop_menu.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/ranch_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using eng::Vec2;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
ShopManager* shopList() { return ShopManager::getInstance(); }

// The rows the tests look at: a free coop and its hens, a cow pen and
// cows locked above the player's level 10, a bakery allowed once, a keg
// for coins, dahlias for diamonds and a garden for two tickets.
const char kShopStaticData[] = R"({"data": {
    "rawproduct-01": {"item_id": "rawproduct-01", "exp": "2", "duration": "300"},
    "feed-01": {"item_id": "feed-01"},
    "ranchbuilding-01": {"world_object_model_id": "ranchbuilding-01",
        "sub_class": "ranch_building", "capacity": "6", "producer_model_id": "productproducer-01",
        "costs": [{"amount": "2", "unlock_level": "1", "cost": "0"}]},
    "ranchbuilding-02": {"world_object_model_id": "ranchbuilding-02",
        "sub_class": "ranch_building", "capacity": "6", "producer_model_id": "productproducer-02",
        "costs": [{"amount": "1", "unlock_level": "1", "cost": "0"}]},
    "productproducer-01": {"world_object_model_id": "productproducer-01", "sub_class": "producer",
        "costs": [{"amount": "20", "unlock_level": "1", "cost": "5"}]},
    "productproducer-02": {"world_object_model_id": "productproducer-02", "sub_class": "producer",
        "costs": [{"amount": "20", "unlock_level": "12", "cost": "50"}]},
    "productionbuilding-01": {"world_object_model_id": "productionbuilding-01",
        "sub_class": "production_building", "duration": "60", "queue_init": "2",
        "queue_max": "9", "costs": [{"amount": "1", "unlock_level": "3", "cost": "100"}]},
    "decoration-001": {"world_object_model_id": "decoration-001", "sub_class": "decoration",
        "initial_price": "50", "premium_coin": "0", "price_increasement": "10",
        "unlock_level": "1"},
    "decoration-002": {"world_object_model_id": "decoration-002", "sub_class": "decoration",
        "initial_price": "0", "premium_coin": "7", "price_increasement": "0",
        "unlock_level": "1"},
    "decoration-014": {"world_object_model_id": "decoration-014", "sub_class": "decoration",
        "initial_price": "0", "premium_coin": "0", "price_increasement": "0",
        "unlock_level": "1"}},
  "ticket_cost": {"decoration-014": [{"ticket_id": "ticket-01", "quantity": 2}]}})";

// The icon is the default because it is the part of a row that is touched and dragged.
std::string rowPath(const std::string& modelId, const char* child = "item_icon") {
    return "ShopMenu/" + modelId + "/" + child;
}

// The shop's list covers the left of the screen; these free tiles of the
// small farm lie right of it.
const Vec2 kFreeTile(2, 4);
const Vec2 kOtherFreeTile(3, 4);

class ShopMenuTest : public RanchTest {
protected:
    // The base fixture goes first, then its static data is replaced by the table above, so prices,
    // limits and unlock levels here come from that table alone. The list of new items lives in a
    // singleton and is emptied, or the badges would count rows left by an earlier test.
    void SetUp() override {
        RanchTest::SetUp();
        StaticDataManager::getInstance()->setData(std::string(kShopStaticData));
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "decoration/decoration.plist");
        shopList()->clearLevelUpNewItemList();
        // The layer the shop's drops look their tiles up in, as the game
        // scene gives it.
        world()->setMapLayer(layer);
    }
    // The layer belongs to this test, so the world lets go of it before the base fixture takes its
    // things down; the singleton would otherwise keep a pointer to it.
    void TearDown() override {
        world()->setMapLayer(nullptr);
        shopList()->clearLevelUpNewItemList();
        RanchTest::TearDown();
    }

    // The shop opened as the HUD's button does, slid in.
    ShopMenu* openShop() {
        ShopMenu* shop = tryOpenPopup<ShopMenu, ShopMenuReader>();
        seconds(0.5f);
        return shop;
    }
    // A tab tapped; its rows laid out in the list by the next frame.
    void showTab(const char* tab) {
        ASSERT_TRUE(tapMenuChild(std::string("ShopMenu/") + tab));
        seconds(1.0f / 60);
    }
    // Searches the rows of the given page, whichever tab is showing. A missing row is reported
    // here by its id, and the null that comes back still has to be checked before use.
    static ShopItem* row(ShopMenu* shop, ShopMenu::pageName page, const std::string& modelId) {
        for (ShopItem* item : shop->getRows(page)) {
            if (item->getWorldObjectModelID() == modelId) return item;
        }
        ADD_FAILURE() << "no row " << modelId;
        return nullptr;
    }
    // The row's icon carried out of the list to the point, a frame a step
    // as a finger moves, and let go there.
    void dropRow(const std::string& modelId, const Vec2& at) {
        Vec2 from;
        // Fills in the point where the finger went down, from which the path to the target is
        // measured.
        ASSERT_TRUE(pressMenuChild(rowPath(modelId), &from));
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            seconds(1.0f / 60);
            // The finger goes a tenth of the way each time: step 5 is halfway, and step 10 is the
            // target itself.
            drag(from + (at - from) * (static_cast<float>(step) / kSteps));
        }
        // One more frame with the finger resting on the target, so the drop does not fall in the
        // same frame as the last move.
        seconds(1.0f / 60);
        release(at);
        // Time for the shop to slide back, which the tests check after a drop.
        seconds(0.5f);
    }
    // The names come in list order and are compared with the shop list's ids, so the order of the
    // rows is tested as well as their presence.
    static std::vector<std::string> shownRows(ShopMenu* shop) {
        std::vector<std::string> names;
        for (eng::ui::Widget* item : shop->getItemList()->getItems())
            names.push_back(item->getName());
        return names;
    }
    static eng::Node* badgeOf(ShopMenu* shop, ShopMenu::pageName page) {
        return shop->getTabButton(page)->getChildByName("notification_bg");
    }
    // A hidden badge gives "", whatever text it still holds; "?" marks a visible badge that has no
    // count text.
    static std::string badgeText(ShopMenu* shop, ShopMenu::pageName page) {
        eng::Node* badge = badgeOf(shop, page);
        if (!badge->isVisible()) return "";
        auto* count = badge->getChildByName<eng::ui::Text*>("count_text");
        return count ? count->getString() : "?";
    }
    // Counts the actions of this type over the whole test so far, so a refused purchase shows as a
    // number that has not moved.
    int written(const std::string& type) const {
        int n = 0;
        for (const WrittenAction& action : writtenActions(newActions())) n += action.type == type;
        return n;
    }
    // A keg the player put away, as a login finds it: its record at (0, 0)
    // in the store.
    DecorationData* storedKeg(const std::string& id) {
        auto record = std::make_unique<DecorationData>();
        record->world_object_id = id;
        record->world_object_model_id = "decoration-001";
        record->sub_class = _decorationClassName;
        record->world_id = _worldID;
        // A turn that is not the default, so a test can tell that the record's own value was used
        // when the keg is placed.
        record->rotated = 1;
        // The record is moved into the world below, after which this pointer is the way to reach
        // it. The world takes it first and the store second, so the store is given a record that
        // already has its owner.
        DecorationData* kept = record.get();
        world()->addWorldObjectData(std::move(record));
        world()->addDecorationToStore(kept);
        return kept;
    }
    // A null for a tile on the map means it is free; a tile off the map also fails the test, so a
    // wrong coordinate cannot pass for an empty tile.
    static GameObject* occupant(const Vec2& tile) {
        const auto* cell = world()->getWorldMapManager()->getStaggeredMap()->getCell(
            static_cast<int>(tile.x), static_cast<int>(tile.y));
        EXPECT_NE(cell, nullptr) << "tile " << tile.x << ", " << tile.y << " is off the map";
        return cell ? cell->getGameObject() : nullptr;
    }
};

TEST_F(ShopMenuTest, EachTabShowsItsListAndTheBadgesCountTheRowsNotYetSeen) {
    // The false marks the row as not yet seen, which is what the badges count.
    for (const std::string& id : shopList()->getDecorationItemList())
        shopList()->addLevelUpNewItem(id, false);
    shopList()->addLevelUpNewItem("ranchbuilding-02", false);
    ShopMenu* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The shop opens on the farm page, which is why that tab comes last in the table: tapping it
    // then is a real change of page.
    EXPECT_EQ(shop->getPage(), ShopMenu::FARM_PAGE);
    EXPECT_EQ(shownRows(shop), shopList()->getRanchItemList());

    const struct {
        const char* tab;
        ShopMenu::pageName page;
        const std::vector<std::string>& rows;
        std::string badge;
    } tabs[] = {
        {"shop_button_a", ShopMenu::ANIMAL_PAGE, shopList()->getAnimalItemList(), ""},
        {"shop_button_e", ShopMenu::MACHINE_PAGE, shopList()->getMachineItemList(), ""},
        // Twelve new decorations: more than the badge counts.
        {"shop_button_d", ShopMenu::DECORATION_PAGE, shopList()->getDecorationItemList(), "10+"},
        {"shop_button_b", ShopMenu::FARM_PAGE, shopList()->getRanchItemList(), "1"},
    };
    for (const auto& tab : tabs) {
        ASSERT_TRUE(tapMenuChild(std::string("ShopMenu/") + tab.tab)) << tab.tab;
        EXPECT_EQ(shop->getPage(), tab.page) << tab.tab;
        EXPECT_EQ(shownRows(shop), tab.rows) << tab.tab;
        // The badge is read after its tab has been opened and still holds its number: showing a
        // page does not mark its rows as seen, only a touch on a row does.
        EXPECT_EQ(badgeText(shop, tab.page), tab.badge) << tab.tab;
    }
}

TEST_F(ShopMenuTest, TheFirstTouchOfANewRowClearsItsBadgeOnce) {
    shopList()->addLevelUpNewItem("ranchbuilding-01", false);
    shopList()->addLevelUpNewItem("ranchbuilding-02", false);
    ShopMenu* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ShopItem* coop = row(shop, ShopMenu::FARM_PAGE, "ranchbuilding-01");
    ASSERT_NE(coop, nullptr);
    EXPECT_TRUE(coop->getNewIcon()->isVisible());
    EXPECT_EQ(badgeText(shop, ShopMenu::FARM_PAGE), "2");
    EXPECT_EQ(shopList()->getLevelUpNewItemListUnread(), 2);

    // The first touch takes the count from 2 to 1; the second finds the row already known and must
    // not take it to 0.
    for (int touch = 0; touch < 2; ++touch) {
        ASSERT_TRUE(tapMenuChild(rowPath("ranchbuilding-01")));
        EXPECT_FALSE(coop->getNewIcon()->isVisible()) << "touch " << touch;
        EXPECT_TRUE(shopList()->getLevelUpNewItemIsKnown("ranchbuilding-01"));
        EXPECT_EQ(badgeText(shop, ShopMenu::FARM_PAGE), "1") << "touch " << touch;
        EXPECT_EQ(shopList()->getLevelUpNewItemListUnread(), 1) << "touch " << touch;
    }
    // Opened again, the shop counts only the row still unseen.
    shop->onDestory();
    seconds(0.5f);
    // The row found earlier belonged to the closed shop, so rows are looked up afresh from here
    // on.
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    // What was seen is kept in the shop list and not in the menu, so it outlasts the closing.
    EXPECT_EQ(badgeText(shop, ShopMenu::FARM_PAGE), "1");
    EXPECT_FALSE(row(shop, ShopMenu::FARM_PAGE, "ranchbuilding-01")->getNewIcon()->isVisible());
    EXPECT_TRUE(row(shop, ShopMenu::FARM_PAGE, "ranchbuilding-02")->getNewIcon()->isVisible());
}

TEST_F(ShopMenuTest, ARowShowsItsPriceInItsOwnItemItsCountOrTheLevelThatUnlocksIt) {
    // Two kegs are counted as owned before the shop opens, so the row has to show 50 + 2 * 10 =
    // 70.
    world()->addNumOfObject("decoration-001", 2);
    ShopMenu* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // An empty price or count means the part must be hidden, while an empty detail means it is not
    // checked. The cows need level 12 and the player has 10, so that row shows neither price nor
    // count but the level.
    const struct {
        ShopMenu::pageName page;
        const char* modelId;
        bool forSale;
        std::string price;  // "" where the price panel is hidden
        const char* priceItem;
        std::string count;   // "" where the count is hidden
        std::string detail;  // checked where given
    } cases[] = {
        {ShopMenu::ANIMAL_PAGE, "productproducer-01", true, "5", "coin", "0/20", ""},
        {ShopMenu::ANIMAL_PAGE, "productproducer-02", false, "", "coin", "", "Unlocks at level 12"},
        {ShopMenu::MACHINE_PAGE, "productionbuilding-01", true, "100", "coin", "0/1", ""},
        // Each keg owned raises the next one's price by 10.
        {ShopMenu::DECORATION_PAGE, "decoration-001", true, "70", "coin", "", ""},
        {ShopMenu::DECORATION_PAGE, "decoration-002", true, "7", "premium-coin", "", ""},
    };
    for (const auto& c : cases) {
        ShopItem* item = row(shop, c.page, c.modelId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getIsForSale(), c.forSale) << c.modelId;
        EXPECT_EQ(item->getPricePanel()->isVisible(), !c.price.empty()) << c.modelId;
        if (!c.price.empty()) {
            EXPECT_EQ(item->getPriceText()->getString(), c.price) << c.modelId;
        }
        // Checked for the locked row too, which keeps its price item though its price is hidden.
        EXPECT_EQ(item->getPriceItemId(), c.priceItem) << c.modelId;
        if (!c.price.empty()) {
            // Picks the icon expected: the diamond for "premium-coin", the coin for the others in
            // the table.
            const bool diamonds = std::string(c.priceItem) == "premium-coin";
            EXPECT_EQ(item->getPriceIcon()->getTextureFile(),
                      diamonds ? "UI/ui_images/icon_diamond.png" : "UI/ui_images/icon_coin.png")
                << c.modelId;
        }
        EXPECT_EQ(item->getNumText()->isVisible(), !c.count.empty()) << c.modelId;
        if (!c.count.empty()) {
            EXPECT_EQ(item->getNumText()->getString(), c.count) << c.modelId;
        }
        if (!c.detail.empty()) {
            // rfind from position 0 returns 0 only when the text starts with the expected words,
            // so whatever follows them is left open.
            EXPECT_EQ(item->getDetailText()->getString().rfind(c.detail, 0), 0u)
                << c.modelId << ": " << item->getDetailText()->getString();
        }
        // Only the icon of a row for sale takes touches, so a locked row cannot be picked up and
        // dragged.
        EXPECT_EQ(item->getItemIcon()->isTouchEnabled(), c.forSale) << c.modelId;
    }
}

TEST_F(ShopMenuTest, ARowDroppedOnAFreeTileIsBoughtThereAndRefusedWhenShortOfCoins) {
    const Vec2 tile = kFreeTile;
    // Enough for one keg at 50, which leaves 10, but not for the second at 60.
    storage.addCoin(60);
    ShopMenu* shop = openShop();
    showTab("shop_button_d");

    dropRow("decoration-001", pointOn(tile));
    GameObject* keg = occupant(tile);
    ASSERT_NE(keg, nullptr);
    EXPECT_EQ(keg->getName(), "me-decoration-001.1");
    EXPECT_EQ(storage.getCoin(), 10);
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 1);
    EXPECT_EQ(written("construct"), 1);
    // The open row is priced again after the purchase: one keg owned makes it 50 + 10 = 60.
    EXPECT_EQ(row(shop, ShopMenu::DECORATION_PAGE, "decoration-001")->getPriceText()->getString(),
              "60");
    EXPECT_EQ(shop->getPanel()->getPositionX(), 0.0f) << "the shop slides back after the drop";

    // The next one costs 60: nothing is placed or paid.
    const Vec2 next = kOtherFreeTile;
    // The tile is free, so the 10 coins left are the only reason for the refusal.
    dropRow("decoration-001", pointOn(next));
    EXPECT_EQ(occupant(next), nullptr);
    EXPECT_EQ(storage.getCoin(), 10);
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 1);
    // Still the action of the first keg; the refused drop wrote none.
    EXPECT_EQ(written("construct"), 1);
    EXPECT_EQ(popupText(), text("warning.notEnough.coin"));
    EXPECT_EQ(shop->getPanel()->getPositionX(), 0.0f);
}

TEST_F(ShopMenuTest, ADecorationSoldForTicketsTakesThemAndIsRefusedWithoutThem) {
    // One ticket more than the garden costs, so the first purchase goes through and leaves one,
    // too few for a second.
    storage.addItemQtyByID("ticket-01", 3);
    ShopMenu* shop = openShop();
    showTab("shop_button_d");
    ShopItem* garden = row(shop, ShopMenu::DECORATION_PAGE, "decoration-014");
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->getPriceText()->getString(), "2");
    EXPECT_EQ(garden->getPriceIcon()->getTextureFile(), "product/ticket-01.png");

    // Bought through the shop's placing rule (the row sits below the list's
    // fold).
    EXPECT_TRUE(player_actions::buyAndPlace("decoration-014", kFreeTile));
    ASSERT_NE(occupant(kFreeTile), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("ticket-01"), 1);
    EXPECT_EQ(written("construct"), 1);

    // One ticket left: nothing placed, nothing taken.
    const ActionResult refused = player_actions::buyAndPlace("decoration-014", kOtherFreeTile);
    // The result names what is lacking, not the price: 2 needed and 1 held leaves 1 ticket
    // missing.
    EXPECT_EQ(refused.missing, (std::vector<ActionResult::ItemCount>{{"ticket-01", 1}}));
    EXPECT_EQ(occupant(kOtherFreeTile), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("ticket-01"), 1);
    EXPECT_EQ(written("construct"), 1);
}

TEST_F(ShopMenuTest, AStoredDecorationIsPlacedAgainFreeWithItsOwnRecord) {
    // Stored before the shop opens, so the row shows the number in store in place of a price from
    // the start.
    DecorationData* record = storedKeg("me-decoration-001.1");
    ShopMenu* shop = openShop();
    showTab("shop_button_d");
    ShopItem* kegs = row(shop, ShopMenu::DECORATION_PAGE, "decoration-001");
    ASSERT_NE(kegs, nullptr);
    EXPECT_TRUE(kegs->getStoredPanel()->isVisible());
    EXPECT_FALSE(kegs->getPricePanel()->isVisible());
    EXPECT_EQ(kegs->getNumStoredText()->getString(), "1");

    // No coins at all: the stored one was paid for when it was bought.
    const Vec2 tile = kFreeTile;
    dropRow("decoration-001", pointOn(tile));
    GameObject* keg = occupant(tile);
    ASSERT_NE(keg, nullptr);
    EXPECT_EQ(keg->getName(), "me-decoration-001.1");
    // The same record object, not a new one with an equal id: the keg comes back as the one that
    // was put away.
    EXPECT_EQ(keg->getWorldRecord(), record);
    // The record started at (0, 0) and now holds the tile of the drop.
    EXPECT_EQ(record->x, 2);
    EXPECT_EQ(record->y, 4);
    EXPECT_TRUE(keg->getIsFlipped()) << "the record's turn";
    EXPECT_EQ(storage.getCoin(), 0);
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-001"), 0);
    // A keg in the store is not counted as owned on the farm; placing it raises the count from 0
    // to 1.
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 1);
    // Putting a stored keg back counts as a move of a known object, so no "construct" is written.
    EXPECT_EQ(written("construct"), 0);
    EXPECT_TRUE(hasAction(newActions(), "move",
                          {{"world_object_id", "me-decoration-001.1"}, {"x", "2"}, {"y", "4"}}))
        << newActions();
    // The store is empty: the row sells the next one again.
    EXPECT_FALSE(kegs->getStoredPanel()->isVisible());
    EXPECT_TRUE(kegs->getPricePanel()->isVisible());
    // The placed keg now counts towards the price, so the next one costs 50 + 10 = 60 and not the
    // 50 of a first keg.
    EXPECT_EQ(kegs->getPriceText()->getString(), "60");
}

TEST_F(ShopMenuTest, AStoredDecorationDroppedOnAUsedTileStaysInTheStore) {
    storedKeg("me-decoration-001.1");
    // The pen stands on the very tile the keg is dropped on.
    ChickenRanch* coop = pen<ChickenRanch>(kFreeTile);
    openShop();
    showTab("shop_button_d");
    // Taken after the pen and the shop are set up, so that what they may have written is not put
    // down to the drop.
    const std::string before = newActions();

    dropRow("decoration-001", pointOn(kFreeTile));
    EXPECT_EQ(occupant(kFreeTile), coop);
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-001"), 1);
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 0);
    // The whole text is compared, so an action of any type written by the drop would fail the
    // test.
    EXPECT_EQ(newActions(), before);
}

TEST_F(ShopMenuTest, AnAnimalIsBoughtOnlyOnAPenOfItsKindWithRoom) {
    // Far more than the hens cost, so a refusal in the table comes from the place and not from the
    // price.
    storage.addCoin(100);
    ChickenRanch* coop = pen<ChickenRanch>(kFreeTile);
    // Off the small farm's grid, far enough right that the pictures do not
    // overlap.
    CowRanch* cows = pen<CowRanch>(Vec2(5, 2));
    openShop();
    showTab("shop_button_a");
    // A failed ASSERT leaves only the lambda, which also ends its loop when an animal cannot be
    // added.
    const auto fillCoop = [&] {
        while (coop->getAnimalList().size() < static_cast<size_t>(coop->getAnimalListMaxSize()))
            ASSERT_NE(addAnimal(coop), nullptr);
    };

    // The order matters: the pen is filled for the last row and not emptied again, so a row added
    // after it would find no room. The points are on the screen, where pointOn() turns a tile into
    // one.
    const struct {
        const char* what;
        Vec2 at;
        bool fullFirst;
        bool bought;
    } cases[] = {
        {"a pen of its kind with room", pointOn(kFreeTile), false, true},
        {"a pen of another kind", pointOn(Vec2(5, 2)), false, false},
        {"no pen", Vec2(1200, 650), false, false},
        {"a full pen of its kind", pointOn(kFreeTile), true, false},
    };
    // Running totals across the rows: the one purchase at 5 takes the coins from 100 to 95, and
    // the refusals after it must leave them there.
    int coins = storage.getCoin();
    int spawned = 0;
    for (const auto& c : cases) {
        if (c.fullFirst) fillCoop();
        // Counted after the pen may have been filled, so only the dropped hen can make a
        // difference.
        const size_t before = coop->getAnimalList().size();
        dropRow("productproducer-01", c.at);
        EXPECT_EQ(coop->getAnimalList().size(), before + (c.bought ? 1 : 0)) << c.what;
        // The cow pen must stay empty in each case, above all where the hen is dropped right on
        // it.
        EXPECT_TRUE(cows->getAnimalList().empty()) << c.what;
        coins -= c.bought ? 5 : 0;
        spawned += c.bought ? 1 : 0;
        EXPECT_EQ(storage.getCoin(), coins) << c.what;
        // Filling the pen through the fixture is not a purchase and is expected to add no "spawn"
        // action here.
        EXPECT_EQ(written("spawn"), spawned) << c.what;
    }
}

}  // namespace
}  // namespace farmtest
