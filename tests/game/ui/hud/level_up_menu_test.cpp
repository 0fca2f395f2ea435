/*
 * Drives the level-up popup: how it fills its slots, what it marks as new in the shop, how it
 * closes and how holding a slot shows an item's detail. A test loads static data first, then open
 * sets the player's level, asks UIAction for the popup and runs a frame, after which the popup is
 * found in the scene. Static data and the shop's list of new items are shared, so the fixture
 * empties both after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/static/shop_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/ui_action.h"
#include "game/ui/farm/product_detail_menu.h"
#include "game/ui/hud/level_up_menu.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

// Level 2 grants 2 crop-01, 30 coins and 4 diamonds, and unlocks crop-01
// (also a reward) and crop-02.
constexpr const char kLevels[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "unlock_level": "2"},
    "crop-02": {"item_id": "crop-02", "unlock_level": "2"}},
  "level_setting": {
    "_1": {"level_up_exp": "10", "coin": "0", "premium_coin": "0", "items": []},
    "_2": {"level_up_exp": "40", "coin": "30", "premium_coin": "4",
           "items": [{"level": "2", "item_id": "crop-01", "quantity": "2"}]},
    "_3": {"level_up_exp": "90", "coin": "0", "premium_coin": "0", "items": []}}})";

class LevelUpMenuTest : public UiSceneTest {
protected:
    void TearDown() override {
        StaticDataManager::getInstance()->setData(std::string("{}"));
        ShopManager::getInstance()->clearLevelUpNewItemList();
        UiSceneTest::TearDown();
    }
    // The level goes in first because callLevelUpMenu takes no argument.
    LevelUpMenu* open(int level) {
        users.setUserLevel(UserDataManager::PLAYER, level);
        UIAction::callLevelUpMenu();
        frame();
        return scene->getChildByName<LevelUpMenu*>(LevelUpMenu::kNodeName);
    }
    // Slots count from 1. The outer node holds the place; levelup_item inside it is what the tests
    // expect shown or hidden.
    static eng::Node* slotItem(LevelUpMenu* menu, int slot) {
        eng::Node* holder = menu->getChildByName("level_item_" + std::to_string(slot));
        return holder ? holder->getChildByName("levelup_item") : nullptr;
    }
    // Half the size is the centre in the node's own space; the conversion turns it into the world
    // point a tap needs.
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(LevelUpMenuTest, RewardsThenUnlocksThenMoneyFillTheSlotsAndARewardShowsOnce) {
    StaticDataManager::getInstance()->setData(std::string(kLevels));
    LevelUpMenu* menu = open(2);
    ASSERT_NE(menu, nullptr);
    // crop-01 is both a reward and an unlock, yet it stands here once, as a reward with "+2".
    // crop-02 is only unlocked and has no quantity.
    EXPECT_EQ(menu->getSlotItems(),
              (std::vector<std::string>{"crop-01", "crop-02", "coin", "premium-coin"}));
    const std::vector<std::string> quantities = {"+2", "", "+30", "+4"};
    for (int slot = 1; slot <= LevelUpMenu::kSlotCount; ++slot) {
        eng::Node* item = slotItem(menu, slot);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), slot <= 4) << slot;
        if (slot > 4) continue;
        EXPECT_EQ(item->getChildByName<eng::ui::Text*>("qty_text")->getString(),
                  quantities[slot - 1]);
        // Only an unlocked item keeps the layout's "new" mark.
        EXPECT_EQ(item->getChildByName("new_icon")->isVisible(), slot == 2) << slot;
    }
    // The spaces keep the 2 from matching inside a number such as 12.
    EXPECT_NE(menu->getChildByName("level_up_bg")
                  ->getChildByName<eng::ui::Text*>("now_level_text")
                  ->getString()
                  .find(" 2 "),
              std::string::npos);
}

TEST_F(LevelUpMenuTest, ThePackagedSeventhLevelFillsSixSlotsAndMarksItsBuildingsNewInTheShop) {
    // These expectations rest on the level 7 record in staticData.txt and change with it.
    StaticDataManager::getInstance()->setData(
        eng::FileUtils::getInstance()->getStringFromFile("staticData.txt"));
    // Plays an item left from an earlier level, which the popup has to clear out.
    ShopManager::getInstance()->addLevelUpNewItem("decoration-001", false);
    LevelUpMenu* menu = open(7);
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string>& slots = menu->getSlotItems();
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[2], "productionbuilding-03");
    EXPECT_EQ(slots[3], "productionbuilding-farm");
    // getSlotItems counts from 0 and slotItem from 1, so this is slots[3], the farm building,
    // which has a quantity of its own.
    EXPECT_EQ(slotItem(menu, 4)->getChildByName<eng::ui::Text*>("qty_text")->getString(), "+3");
    EXPECT_EQ(slots[4], "coin");
    EXPECT_EQ(slots[5], "premium-coin");
    // The earlier level's new item is gone; this level's two buildings are new.
    ShopManager* shop = ShopManager::getInstance();
    EXPECT_EQ(shop->getLevelUpNewItemListUnread(), 2);
    // An item on the new list is not known yet; one that is no longer on it counts as known.
    EXPECT_FALSE(shop->getLevelUpNewItemIsKnown("productionbuilding-03"));
    EXPECT_TRUE(shop->getLevelUpNewItemIsKnown("decoration-001"));
}

TEST_F(LevelUpMenuTest, OnlyTheTickButtonClosesItAndTellsTheTutorialsOnce) {
    StaticDataManager::getInstance()->setData(std::string(kLevels));
    LevelUpMenu* menu = open(2);
    ASSERT_NE(menu, nullptr);
    // Capturing starts once the popup is up, so only messages from here on are counted.
    LogCapture log;
    tap(eng::Vec2(20, 20));
    frame();
    EXPECT_EQ(scene->getChildByName(LevelUpMenu::kNodeName), menu);
    auto* tick = menu->getChildByName<eng::ui::Button*>("tick_button");
    const eng::Vec2 at = centreOf(tick);
    tap(at);
    // The second tap comes before another frame has been stepped; the tutorials must still hear of
    // the closing only once.
    tap(at);
    frame();
    EXPECT_EQ(scene->getChildByName(LevelUpMenu::kNodeName), nullptr);
    EXPECT_EQ(log.count("send tutorial level_up"), 1u);
}

TEST_F(LevelUpMenuTest, HoldingASlotShowsTheItemsDetailAboveThePopupUntilTheFingerLifts) {
    StaticDataManager::getInstance()->setData(std::string(kLevels));
    LevelUpMenu* menu = open(2);
    ASSERT_NE(menu, nullptr);
    const eng::Vec2 at = centreOf(slotItem(menu, 1)->getChildByName("item_icon"));
    press(at);
    frame();
    eng::Node* detail = scene->getChildByName(ProductDetailMenu::kNodeName);
    ASSERT_NE(detail, nullptr);
    EXPECT_GT(detail->getLocalZOrder(), menu->getLocalZOrder());
    // Moving 60 to the side ends the detail although the finger is still down.
    drag(at + eng::Vec2(60, 0));
    EXPECT_EQ(scene->getChildByName(ProductDetailMenu::kNodeName), nullptr);
    release(at + eng::Vec2(60, 0));
    // A press and release with no frame between must not leave a detail behind either.
    press(at);
    release(at);
    frame();
    EXPECT_EQ(scene->getChildByName(ProductDetailMenu::kNodeName), nullptr);
    EXPECT_EQ(scene->getChildByName(LevelUpMenu::kNodeName), menu);
}

}  // namespace
}  // namespace farmtest
