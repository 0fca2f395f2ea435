/*
 * Opens the storage popup in a test scene, taps its buttons and checks the texts, the stock, the
 * diamonds and the actions queued for the server. A test sets capacity, stock and level first,
 * then opens the popup for the silo or the barn, and taps button_change_page when it needs the
 * upgrade page. The parts for either building lie in the barn's stock. Queued actions are read
 * back from the batch of a shared manager, which the fixture sets up before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/storage_item.h"
#include "game/ui/farm/storage_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// The three b parts have different prices, so a panel that priced the wrong part would show a
// wrong sum.
const char kPrices[] = R"({"data": {
    "parts-a-01": {"item_id": "parts-a-01", "premium_price": "4"},
    "parts-a-02": {"item_id": "parts-a-02", "premium_price": "4"},
    "parts-a-03": {"item_id": "parts-a-03", "premium_price": "4"},
    "parts-b-01": {"item_id": "parts-b-01", "premium_price": "5"},
    "parts-b-02": {"item_id": "parts-b-02", "premium_price": "6"},
    "parts-b-03": {"item_id": "parts-b-03", "premium_price": "7"}}})";

constexpr char kPart1[] = "StorageMenu/popup_bg/storage_inside/increase_storage/item1_panel";

class StorageMenuTest : public UiSceneTest {
protected:
    // Level 10 is above the level 5 that buying needs, so only the test of that limit changes it.
    // _debug has to be off, or no action is queued for the tests to count.
    void SetUp() override {
        UiSceneTest::SetUp();
        StaticDataManager::getInstance()->setData(std::string(kPrices));
        ServerActionManager::getInstance()->setData(3);
        account_user_id = "me";
        _debug = false;
        users.setUserLevel(UserDataManager::PLAYER, 10);
        storage.setBarnInfo(&barn);
        storage.setSiloInfo(&silo);
    }
    void TearDown() override {
        // storage was given the addresses of two fixture members, so both are withdrawn before the
        // members are destroyed.
        storage.setBarnInfo(nullptr);
        storage.setSiloInfo(nullptr);
        ServerActionManager::getInstance()->setData(3);
        UiSceneTest::TearDown();
    }

    // The callback sets the type on the new popup, and the frame afterwards lets it settle before
    // a test reads or taps it.
    StorageMenu* open(int type) {
        StorageMenu* menu = tryOpenPopup<StorageMenu, StorageMenuReader>(
            [type](StorageMenu* m) { m->setType(type); });
        frame();
        return menu;
    }
    static StorageMenu* shown() { return findPopup<StorageMenu>(); }
    // Null both for a path that leads nowhere and for a node of another type.
    template <class T>
    static T* child(const std::string& path) {
        return dynamic_cast<T*>(findMenuChild(path));
    }
    // The marker keeps a missing text apart from an empty one and makes the failed comparison
    // readable.
    static std::string textOf(const std::string& path) {
        auto* text = child<eng::ui::Text>(path);
        return text ? text->getString() : "<none>";
    }
    static std::string batch() {
        const StringBuilder& b = ServerActionManager::getInstance()->getGeneralBatch();
        return std::string(b.getData(), static_cast<size_t>(b.getSize()));
    }
    static int actionsOf(const std::string& type) {
        int n = 0;
        for (const WrittenAction& a : writtenActions(batch())) n += a.type == type;
        return n;
    }
    // Brings the balance to exactly n by adding the difference: from 20 to 14 it adds -6.
    void giveDiamonds(int n) { storage.addPremiumCoin(n - storage.getPremiumCoin()); }
    static bool tapChild(const std::string& path) { return OneFinger::tapMenuChild(path); }

    StorageBuildingData barn;
    StorageBuildingData silo;
};

// One of three b-01 parts is held, so two are missing at 5 each, which makes 10; none of the three
// b-03 at 7 is held, which makes 21.
TEST_F(StorageMenuTest, ASiloOf50AsksForThreeOfEachOfItsPartsAndPricesWhatIsMissing) {
    storage.setSiloInfoCapacity(50);
    storage.setItemQtyByID(ItemData::BARN, "parts-b-01", 1);
    ASSERT_NE(open(ItemData::SILO), nullptr);
    ASSERT_TRUE(tapChild("StorageMenu/popup_bg/button_change_page"));
    EXPECT_NE(textOf("StorageMenu/popup_bg/storage_inside/increase_storage/subject").find("75"),
              std::string::npos);
    EXPECT_EQ(textOf(std::string(kPart1) + "/qty_text"), "1/3");
    EXPECT_EQ(textOf(std::string(kPart1) + "/button_diamond/diamond_panel/diamond"), "10");
    EXPECT_EQ(textOf("StorageMenu/popup_bg/storage_inside/increase_storage/item3_panel/"
                     "button_diamond/diamond_panel/diamond"),
              "21");
    EXPECT_FALSE(shown()->checkResourceEnough()) << "the upgrade button stays hidden";
    // Called directly, since the button is hidden: the upgrade has to refuse by itself and leave
    // the capacity at 50.
    EXPECT_FALSE(shown()->upgradeStorage()) << "not every part is held";
    EXPECT_EQ(storage.getSiloInfoCapacity(), 50);
}

TEST_F(StorageMenuTest, MissingPartsAreBoughtForDiamondsFromLevelFiveOnly) {
    storage.setSiloInfoCapacity(50);
    storage.setItemQtyByID(ItemData::BARN, "parts-b-01", 1);
    giveDiamonds(100);
    const std::string add = std::string(kPart1) + "/button_diamond/button_add";

    users.setUserLevel(UserDataManager::PLAYER, 4);
    ASSERT_NE(open(ItemData::SILO), nullptr);
    ASSERT_TRUE(tapChild("StorageMenu/popup_bg/button_change_page"));
    ASSERT_TRUE(tapChild(add));
    ASSERT_TRUE(tapChild(add)) << "a second tap does not buy either";
    EXPECT_EQ(storage.getPremiumCoin(), 100);
    EXPECT_EQ(storage.getBarnItemQtyByID("parts-b-01"), 1);
    EXPECT_EQ(actionsOf("instant-buy"), 0);
    shown()->close();
    frame();

    users.setUserLevel(UserDataManager::PLAYER, 5);
    ASSERT_NE(open(ItemData::SILO), nullptr);
    ASSERT_TRUE(tapChild("StorageMenu/popup_bg/button_change_page"));
    // The second-tap rule: the first tap may only arm the button.
    for (int tap = 0; tap < 2 && storage.getPremiumCoin() == 100; ++tap) ASSERT_TRUE(tapChild(add));
    // Two missing parts at 5 cost 10, so 100 becomes 90 and the stock goes from 1 to 3. The open
    // popup renews its count without being reopened.
    EXPECT_EQ(storage.getPremiumCoin(), 90);
    EXPECT_EQ(storage.getBarnItemQtyByID("parts-b-01"), 3);
    EXPECT_TRUE(hasAction(batch(), "instant-buy", {{"item_id", "parts-b-01"}, {"quantity", "2"}}));
    EXPECT_EQ(textOf(std::string(kPart1) + "/qty_text"), "3/3");
}

TEST_F(StorageMenuTest, TooFewDiamondsBuyNothing) {
    storage.setSiloInfoCapacity(50);
    giveDiamonds(14);  // three parts at 5 are 15
    ASSERT_NE(open(ItemData::SILO), nullptr);
    ASSERT_TRUE(tapChild("StorageMenu/popup_bg/button_change_page"));
    for (int tap = 0; tap < 2; ++tap)
        ASSERT_TRUE(tapChild(std::string(kPart1) + "/button_diamond/button_add"));
    // Buying is all or nothing: 14 diamonds would pay for two parts, yet none is added and nothing
    // is charged.
    EXPECT_EQ(storage.getPremiumCoin(), 14);
    EXPECT_EQ(storage.getBarnItemQtyByID("parts-b-01"), 0);
    EXPECT_EQ(actionsOf("instant-buy"), 0);
}

TEST_F(StorageMenuTest, WithEveryPartHeldTheUpgradeTakesThemRaisesTheBarnAndCloses) {
    // A barn of 1000 asks for 117 of each part. The text shows the 120 held uncapped, the upgrade
    // leaves 120 - 117 = 3, and the capacity rises by 50.
    storage.setBarnInfoCapacity(1000);
    for (const char* part : {"parts-a-01", "parts-a-02", "parts-a-03"})
        storage.setItemQtyByID(ItemData::BARN, part, 120);
    ASSERT_NE(open(ItemData::BARN), nullptr);
    ASSERT_TRUE(tapChild("StorageMenu/popup_bg/button_change_page"));
    EXPECT_EQ(textOf(std::string(kPart1) + "/qty_text"), "120/117");
    ASSERT_TRUE(tapChild("StorageMenu/popup_bg/storage_inside/increase_storage/button_done"));
    EXPECT_EQ(storage.getBarnInfoCapacity(), 1050);
    EXPECT_EQ(storage.getBarnItemQtyByID("parts-a-02"), 3);
    EXPECT_EQ(actionsOf("upgrade-storage"), 1);
    EXPECT_TRUE(hasAction(batch(), "upgrade-storage", {{"type", "storage-a"}}));
    frame();
    EXPECT_EQ(shown(), nullptr);
}

// The contents page: every record has a cell (also at quantity 0), three a
// row on "phone", and the bar is full past the capacity and empty without
// one.
TEST_F(StorageMenuTest, EveryRecordHasACellInRowsOfThreeAndTheBarStaysInItsBounds) {
    const char* crops[] = {"crop-01", "crop-02", "crop-03", "crop-04",
                           "crop-05", "crop-06", "crop-07"};
    // Quantities run 1, 11, 21 up to 61 and sum to 217; setting crop-01 back to 0 leaves 216.
    // Against 432 that is half, against 100 it is clamped to full, and a capacity of 0 gives an
    // empty bar.
    for (int i = 0; i < 7; ++i) storage.setItemQtyByID(ItemData::SILO, crops[i], i * 10 + 1);
    storage.setItemQtyByID(ItemData::SILO, "crop-01", 0);  // sold out, still a record
    struct Case {
        int capacity;
        float filled;
    } cases[] = {{100, 1.0f}, {432, 0.5f}, {0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        storage.setSiloInfoCapacity(c.capacity);
        StorageMenu* menu = open(ItemData::SILO);
        ASSERT_NE(menu, nullptr);
        // Seven records fill rows of 3, 3 and 1. The single cell of the last row shows 0, so the
        // sold-out crop-01 comes after the others although it was set first.
        ASSERT_EQ(menu->getRows().size(), 3u);
        EXPECT_EQ(menu->getRows().back()->getChildrenCount(), 1u) << "one cell, no places";
        auto* empty = dynamic_cast<StorageItem*>(menu->getRows().back()->getChildren().front());
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getQtyText()->getString(), "0");
        EXPECT_EQ(textOf("StorageMenu/popup_bg/title_wood/storage_bar/storage_text"),
                  "216/" + std::to_string(c.capacity));
        auto* bar = child<eng::ui::Widget>("StorageMenu/popup_bg/title_wood/storage_bar/bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getContentSize().width, 292.0f * c.filled, 0.5f);
        // Closed and stepped on a frame, so that the next case opens a popup with the new
        // capacity.
        menu->close();
        frame();
    }
}

}  // namespace
}  // namespace farmtest
