/*
 * Checks ShopManager's two jobs: the tab lists read from the shop list file, and the marks on
 * items that a level-up made new. The file is read when the manager is constructed, so a test has
 * to write it before creating the manager. The marks live in the manager and need no file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/file_utils.h"
#include "game/data/static/shop_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Ids = std::vector<std::string>;

class ShopManagerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->setResourceRoot(dir.path()); }
    // The directory goes away with the fixture, so the shared FileUtils must not keep pointing at
    // it.
    void TearDown() override { eng::FileUtils::getInstance()->setResourceRoot(""); }

    void writeShopList(const std::string& text) { dir.write(ShopManager::kShopListPath, text); }

    farmtest::TempDir dir;
};

TEST_F(ShopManagerTest, TabsListTheFileIdsInOrder) {
    writeShopList(R"({"ranchIds":["ranchbuilding-02","ranchbuilding-01"],)"
                  R"("animalIds":["productproducer-01"],)"
                  R"("machineIds":["productionbuilding-farm","productionbuilding-01"],)"
                  R"("decorationIds":["decoration-001"]})");
    ShopManager shop;
    EXPECT_EQ(shop.getRanchItemList(), (Ids{"ranchbuilding-02", "ranchbuilding-01"}));
    EXPECT_EQ(shop.getAnimalItemList(), (Ids{"productproducer-01"}));
    EXPECT_EQ(shop.getMachineItemList(), (Ids{"productionbuilding-farm", "productionbuilding-01"}));
    EXPECT_EQ(shop.getDecorationItemList(), (Ids{"decoration-001"}));
}

TEST_F(ShopManagerTest, ABrokenTabStaysEmptyAndTheOthersAreListed) {
    // Three faults at once: a number among the ranch ids, no animal ids at all, and text where the
    // machine list should be. Only the stray element is dropped from the first, the other two tabs
    // are empty, and none of this counts as a failure of the file.
    writeShopList(R"({"ranchIds":["ranchbuilding-01",3],"machineIds":"productionbuilding-01",)"
                  R"("decorationIds":["decoration-001"]})");
    farmtest::LogCapture log;
    ShopManager shop;
    EXPECT_EQ(shop.getRanchItemList(), (Ids{"ranchbuilding-01"}));
    EXPECT_TRUE(shop.getAnimalItemList().empty());
    EXPECT_TRUE(shop.getMachineItemList().empty());
    EXPECT_EQ(shop.getDecorationItemList(), (Ids{"decoration-001"}));
    EXPECT_FALSE(log.contains("ShopItemList file parsing error!"));
}

TEST_F(ShopManagerTest, AMissingOrUnreadableFileLogsAndLeavesEveryTabEmpty) {
    // The empty text stands for a missing file: nothing is written in that turn, so it has to come
    // first, before a later turn creates the file. The last two texts are valid JSON but not
    // objects, and are reported like the one that is cut short.
    for (const char* text : {"", "{\"ranchIds\":[", "[\"ranchbuilding-01\"]", "null"}) {
        if (*text) writeShopList(text);
        farmtest::LogCapture log;
        ShopManager shop;
        EXPECT_TRUE(log.contains("ShopItemList file parsing error!")) << text;
        EXPECT_TRUE(shop.getRanchItemList().empty()) << text;
        EXPECT_TRUE(shop.getDecorationItemList().empty()) << text;
    }
}

TEST_F(ShopManagerTest, NewItemMarksKeepTheirFirstFlagAndCountUnreadOnce) {
    ShopManager shop;
    shop.addLevelUpNewItem("productionbuilding-02", false);
    // The id is already listed, so this true is ignored. It stays unread, and together with the
    // farm the count is 2.
    shop.addLevelUpNewItem("productionbuilding-02", true);
    shop.addLevelUpNewItem("productionbuilding-farm", false);
    EXPECT_EQ(shop.getLevelUpNewItemListUnread(), 2);
    EXPECT_FALSE(shop.getLevelUpNewItemIsKnown("productionbuilding-02"));

    EXPECT_TRUE(shop.setLevelUpNewItemIsKnown("productionbuilding-02", true));
    EXPECT_TRUE(shop.getLevelUpNewItemIsKnown("productionbuilding-02"));
    EXPECT_EQ(shop.getLevelUpNewItemListUnread(), 1);

    // Setting a flag does not add an id: the call answers false and the id still reads as seen,
    // although false was passed.
    EXPECT_FALSE(shop.setLevelUpNewItemIsKnown("decoration-001", false));
    EXPECT_TRUE(shop.getLevelUpNewItemIsKnown("decoration-001")) << "unlisted ids count as seen";

    shop.clearLevelUpNewItemList();
    EXPECT_EQ(shop.getLevelUpNewItemListUnread(), 0);
    // This one was unread until the list was cleared; now it is unlisted and therefore counts as
    // seen.
    EXPECT_TRUE(shop.getLevelUpNewItemIsKnown("productionbuilding-farm"));
}

}  // namespace
