/*
 * Places the newspaper stand, the roadside shop and the guild house on a small farm, taps them or
 * lets frames run, and reads the result from the scene: a menu, a popup text or a sold mark. The
 * player's level and the farm being shown decide whether a tap opens a menu, so a test sets them
 * before it taps. The sold mark follows the sale orders, which come from an empty market object
 * that lives as long as the test.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "game/data/orders/sale_order.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/guild_house.h"
#include "game/objects/newspaper_stand.h"
#include "game/objects/roadside_shop.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

// Empty markets for the test's lifetime.
class FreshMarkets : public SaleOrderManager {
public:
    // From here on the game's code gets this object from the manager's singleton. The destructor
    // takes it out again, so no pointer to a destroyed test member stays behind.
    FreshMarkets() { replaceInstance(this); }
    ~FreshMarkets() override { replaceInstance(nullptr); }
};

// The built-in character's user id is a global that outlives a test, so it is saved in SetUp and
// put back in TearDown.
class BuildingTest : public FarmObjectsTest {
protected:
    void SetUp() override {
        FarmObjectsTest::SetUp();
        _previousRandy = _randyUserID;
        // With this value showFarm(NPC, "randy") shows the built-in character's farm, while
        // another id under NPC is somebody else's.
        _randyUserID = "randy";
    }
    void TearDown() override {
        _randyUserID = _previousRandy;
        FarmObjectsTest::TearDown();
    }
    // The shown farm: the player's, a friend's, or the built-in
    // character's (or someone else's under that type).
    void showFarm(WorldObjectManager::WorldUserType type, const std::string& userId = "") {
        WorldObjectManager::getInstance()->setCurWorldUserType(type);
        rapidjson::Document user;
        // The id goes into the JSON as it is, so it must not contain quotes or backslashes. The
        // level of 100 belongs to the farm's owner: the case of "someone" stays closed at player
        // level 6 in spite of it, which shows that the owner's level does not open the shop.
        const std::string json = R"({"user_id":")" + userId + R"(","user_level":"100"})";
        user.Parse(json.c_str());
        users.setUserData(user, UserDataManager::NPC);
    }
    static eng::Node* menu(const char* name) { return scene()->getChildByName(name); }
    // An order with a buyer counts as sold. It goes into market 0, which needs a slot at that
    // position first; the test adds three slots and uses position 1.
    void soldOrderInBox(int position) {
        auto order = std::make_unique<SaleOrder>();
        order->buyer_user_id = "u7";
        markets.insertItem(0, position, std::move(order));
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so objects in the
    // scene find it for as long as they exist.
    FreshMarkets markets;

private:
    std::string _previousRandy;
};

TEST_F(BuildingTest, TheNewspaperStandOpensFromLevelSeven) {
    struct Case {
        int level;
        bool opens;
    };
    // The two levels on either side of the limit: 6 gets the refusal text and no tutorial message,
    // 7 gets the menu and one message.
    for (const Case& c : {Case{6, false}, Case{7, true}}) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        NewspaperStand* stand = NewspaperStand::create();
        place(stand, Vec2(1, 2));
        tap(pointOn(Vec2(1, 2), 60));

        EXPECT_EQ(menu(NewspaperPopupMenu::kNodeName) != nullptr, c.opens);
        EXPECT_EQ(messageCount("newspaper_tutorial", "openmenu"), c.opens ? 1 : 0);
        EXPECT_EQ(popupText(), c.opens ? "" : text("warning.unlock.newspaper"));
        // Both passes share one scene. The popup left by level 6 would otherwise still be there at
        // level 7, where an empty popup text is expected, and old messages would add to the count.
        stand->removeFromParent();
        scene()->removeChildByName(NewspaperPopupMenu::kNodeName);
        scene()->removeChildByName("popupMessage");
        tutorials.messages.clear();
    }
}

TEST_F(BuildingTest, TheRoadsideShopOpensFromLevelSevenOrOnTheBuiltInCharactersFarm) {
    struct Case {
        int level;
        WorldObjectManager::WorldUserType shown;
        std::string owner;
        bool opens;
    };
    // At level 6 only the built-in character's own farm opens the shop; the NPC type with another
    // owner does not. At level 7 the player's and a friend's farm open too.
    const Case cases[] = {
        {6, WorldObjectManager::SELF, "", false},    {6, WorldObjectManager::FRIEND, "", false},
        {6, WorldObjectManager::NPC, "randy", true}, {6, WorldObjectManager::NPC, "someone", false},
        {7, WorldObjectManager::SELF, "", true},     {7, WorldObjectManager::FRIEND, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.shown) + " " + c.owner);
        setLevel(c.level);
        showFarm(c.shown, c.owner);
        RoadsideShop* shop = RoadsideShop::create();
        place(shop, Vec2(1, 4));
        tap(pointOn(Vec2(1, 4), 60));

        auto* opened = dynamic_cast<RoadsideShopMenu*>(menu(RoadsideShopMenu::kNodeName));
        EXPECT_EQ(opened != nullptr, c.opens);
        // The menu has to know whose shop it shows, so its type must equal the type of the shown
        // farm.
        if (opened) {
            EXPECT_EQ(opened->getRoadsideShopType(), c.shown);
        }
        EXPECT_EQ(popupText(), c.opens ? "" : text("warning.unlock.roadside"));
        shop->removeFromParent();
        scene()->removeChildByName(RoadsideShopMenu::kNodeName);
        scene()->removeChildByName("popupMessage");
    }
}

TEST_F(BuildingTest, TheSoldMarkFollowsTheMarketWithinAFrame) {
    markets.addNumOfSlot(0, 3);
    RoadsideShop* shop = RoadsideShop::create();
    place(shop, Vec2(1, 4));
    seconds(0.1f);
    EXPECT_EQ(shop->getChildByName(RoadsideShop::kSoldMarkName), nullptr);

    soldOrderInBox(1);
    // One single frame: 1/60 * 60 + 0.5 cuts down to 1.
    seconds(1.0f / 60);
    EXPECT_NE(shop->getChildByName(RoadsideShop::kSoldMarkName), nullptr);

    markets.eraseItem(0, 1);
    seconds(1.0f / 60);
    EXPECT_EQ(shop->getChildByName(RoadsideShop::kSoldMarkName), nullptr);
}

TEST_F(BuildingTest, TheVisitTutorialHoldsTheMarkOnTheBuiltInCharactersShop) {
    // The tutorial is set running before the shop is made, so the shop starts with its mark held.
    tutorials.running = "visit_otherworld_tutorial";
    showFarm(WorldObjectManager::NPC, "randy");
    RoadsideShop* shop = RoadsideShop::create();
    place(shop, Vec2(1, 4));
    seconds(0.1f);

    // Nothing is sold, yet the mark stays until the tutorial takes it away.
    EXPECT_TRUE(shop->getIsTutorialMark());
    EXPECT_NE(shop->getChildByName(RoadsideShop::kSoldMarkName), nullptr);
    shop->removeItemIsSoldMark();
    // The market gets a slot but no order, so nothing is sold and the mark must stay away once
    // removed.
    markets.addNumOfSlot(2, 1);
    seconds(0.1f);
    EXPECT_EQ(shop->getChildByName(RoadsideShop::kSoldMarkName), nullptr);
}

// The house takes up 3 by 5 tiles of the map although it is not visible, and a tap on it leaves
// its state idle.
TEST_F(BuildingTest, TheGuildHouseBlocksItsTilesButIsNeverShownOrTouched) {
    GuildHouse* house = GuildHouse::create();
    place(house, Vec2(2, 4));
    seconds(0.1f);

    EXPECT_FALSE(house->isVisible());
    EXPECT_EQ(house->getGridSize().width, 3);
    EXPECT_EQ(house->getGridSize().height, 5);
    EXPECT_TRUE(house->checkGridIsUsed(Vec2(2, 4)));
    tap(pointOn(Vec2(2, 4), 60));
    EXPECT_EQ(house->getCurGameObjectState(), IDLE);
}

}  // namespace
}  // namespace farmtest
