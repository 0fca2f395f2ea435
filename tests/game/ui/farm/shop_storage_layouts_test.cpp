/*
 * Loads the packaged shop and storage layouts and reports the path of a child that is missing, so
 * a renamed node shows up here before a menu looks for it. Templates kept once per set go through
 * expectLayoutChildren, the shared ones under "UI/" through the local helper, which walks the node
 * tree name by name. One test compares sizes instead of names. The fixture keeps the resource
 * folder on the search path during each test and drains the autorelease pool afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/ui/layout_loader.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

// The environment variable wins over the compiled-in default. Only a null result falls back, so a
// variable set to an empty string gives "/res/".
std::string packagedResources() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

// The same check for a template that serves both sets from "UI/".
void expectSharedLayoutChildren(const std::string& file, const std::vector<std::string>& paths) {
    eng::Node* root = eng::ui::LayoutLoader::createNode("UI/" + file);
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next statement.
    ASSERT_NE(root, nullptr) << file << " does not load";
    for (const std::string& path : paths) {
        // Each path starts again at the root. For "item_panel/qty_text" node moves to item_panel,
        // then to qty_text; a missing name makes it null, which ends the walk, and the remaining
        // paths are still checked.
        const eng::Node* node = root;
        std::stringstream names(path);
        std::string name;
        while (node && std::getline(names, name, '/')) node = node->getChildByName(name);
        EXPECT_NE(node, nullptr) << file << ": " << path;
    }
}

class ShopStorageLayoutsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the pool is emptied while the search path still
    // stands.
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    ScopedSearchPath resources{packagedResources()};
};

// Every child the build shop looks up, in both sets, and in its row.
TEST_F(ShopStorageLayoutsTest, TheShopAndItsRowHoldEveryChildTheCodeLooksUp) {
    std::vector<std::string> shop = {"screen_size/shop_menu/item_list",
                                     "screen_size/shop_menu/title_text",
                                     "screen_size/shop_menu/shop_button"};
    // The letters skip c, so the tabs are named one by one.
    for (const char* tab : {"shop_button_a", "shop_button_b", "shop_button_d", "shop_button_e"}) {
        shop.push_back(std::string("screen_size/shop_menu/shop_bg_b/all_button/") + tab +
                       "/notification_bg/count_text");
    }
    expectLayoutChildren("shop_menu.csb", shop);
    expectSharedLayoutChildren(
        "shop_item.csb", {"shop_item/item_text/item_name", "shop_item/item_text/unlock_detail",
                          "shop_item/item_text/price_panel/price",
                          "shop_item/item_text/stored_panel/num_stored_text",
                          "shop_item/item_text/stored_panel/stored_text", "shop_item/item_icon",
                          "shop_item/num_text", "shop_item/new_icon"});
}

// The one row template serves both sets, so each set's list must be as
// wide as a row: a narrower list cuts the rows' frames and new badges off.
TEST_F(ShopStorageLayoutsTest, TheShopRowFitsTheShopListInBothSets) {
    eng::Node* rowRoot = eng::ui::LayoutLoader::createNode("UI/shop_item.csb");
    ASSERT_NE(rowRoot, nullptr);
    const eng::Node* row = rowRoot->getChildByName("shop_item");
    ASSERT_NE(row, nullptr);
    for (const char* set : {"pad", "phone"}) {
        eng::Node* shop =
            eng::ui::LayoutLoader::createNode(std::string("UI/") + set + "/shop_menu.csb");
        ASSERT_NE(shop, nullptr) << set;
        // Null is handed down the chain, so a missing panel and a missing list both end at the one
        // ASSERT below, which names the set.
        const eng::Node* panel = shop->getChildByName("screen_size");
        panel = panel ? panel->getChildByName("shop_menu") : nullptr;
        const eng::Node* list = panel ? panel->getChildByName("item_list") : nullptr;
        ASSERT_NE(list, nullptr) << set;
        EXPECT_GE(list->getContentSize().width, row->getContentSize().width) << set;
        // The list stays inside the panel's paper.
        EXPECT_LE(list->getPositionX() + list->getContentSize().width,
                  panel->getContentSize().width)
            << set;
    }
}

// The storage popup's pages, its row of cell places (two a row on "pad",
// three on "phone") and the shared cell.
TEST_F(ShopStorageLayoutsTest, TheStoragePopupRowAndCellHoldEveryChildTheCodeLooksUp) {
    std::vector<std::string> popup = {"screen_size",
                                      "popup_bg/storage_inside/storage_listview",
                                      "popup_bg/storage_inside/storage_scrollview",
                                      "popup_bg/storage_inside/increase_storage/subject",
                                      "popup_bg/storage_inside/increase_storage/button_done",
                                      "popup_bg/button_close",
                                      "popup_bg/button_change_page/change_page_text",
                                      "popup_bg/title_wood/title_text",
                                      "popup_bg/title_wood/storage_bar/bar",
                                      "popup_bg/title_wood/storage_bar/storage_text"};
    // Three part panels with four children each add twelve paths to the ten above; k = 1 gives the
    // item1_panel paths.
    for (int k = 1; k <= 3; ++k) {
        const std::string panel =
            "popup_bg/storage_inside/increase_storage/item" + std::to_string(k) + "_panel/";
        for (const char* child : {"item_icon", "qty_text", "button_diamond/button_add",
                                  "button_diamond/diamond_panel/diamond"})
            popup.push_back(panel + child);
    }
    expectLayoutChildren("storage_popup.csb", popup);
    // The set is named because the two row templates differ: "pad" has only two places, so it
    // cannot be asked for item_3.
    expectLayoutChildren("storage_item_row.csb", {"storage_item/item_1", "storage_item/item_2"},
                         {"pad"});
    expectLayoutChildren("storage_item_row.csb",
                         {"storage_item/item_1", "storage_item/item_2", "storage_item/item_3"},
                         {"phone"});
    expectSharedLayoutChildren("storage_product_icon.csb",
                               {"item_panel/item_icon", "item_panel/qty_text"});
}

}  // namespace
}  // namespace farmtest
