/*
 * Checks that the layouts of the settings, language and farm-name popups hold the nodes looked up
 * by path. No popup is opened; the layouts are read from the res folder of the source tree, which
 * a scoped search path adds for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/ui/layout_loader.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

// With FARM_SOURCE_DIR set to /src this gives /src/res/. getenv returns null for an unset
// variable, which must not reach the std::string constructor, so the compiled default steps in.
std::string packagedResources() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

class SettingLayoutsTest : public ::testing::Test {
protected:
    // No frame loop runs here to empty the pool, so nodes left in it are released by hand. The
    // search path is still in place then, since members are destroyed after TearDown.
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    ScopedSearchPath resources{packagedResources()};
};

// Every child the settings, language and farm-name popups look up, in both
// layout sets.
TEST_F(SettingLayoutsTest, BothSetsHoldEveryChildThePopupsLookUp) {
    expectLayoutChildren(
        "setting_popup.csb",
        {"screen_size", "popup_bg/title/title_text", "popup_bg/button_close",
         "popup_bg/setting_page_1/name_button/button_text",
         "popup_bg/setting_page_1/adv_button/button_text", "popup_bg/setting_page_1/sound_button",
         "popup_bg/setting_page_1/music_button",
         "popup_bg/setting_page_1/language_button/flag_icon"});
    const std::string scroll = "popup_bg/sub_bg/adv_ScrollView/";
    std::vector<std::string> adv = {"screen_size", "popup_bg/title/title_text",
                                    "popup_bg/button_close", scroll + "farm_noti",
                                    scroll + "double_noti"};
    // Four rows with two pictures each add 8 paths to the 5 above, 13 in all. farm_noti and
    // double_noti are asked for without a switch.
    for (const char* row : {"crop_noti", "animal_noti", "building_noti", "diamond_noti"}) {
        adv.push_back(scroll + row + "/onoff_button/on");
        adv.push_back(scroll + row + "/onoff_button/off");
    }
    expectLayoutChildren("adv_settings_popup.csb", adv);
    expectLayoutChildren(
        "language_popup.csb",
        {"screen_size", "popup_bg/title/title_text", "popup_bg/button_close",
         "popup_bg/setting_page/language_listview", "popup_bg/setting_page/ScrollView"});
    expectLayoutChildren("language_item_row.csb", {"language_item/item_1", "language_item/item_2"});
    expectLayoutChildren("input_farm_name.csb",
                         {"screen_size", "bg/text_input", "bg/title/title_text", "bg/done_button",
                          "bg/button_close"});
}

// The item template is one file for both sets.
TEST_F(SettingLayoutsTest, TheLanguageItemTemplateHoldsItsFlagMarkAndName) {
    // The path goes straight to UI/, with no pad or phone folder in it.
    eng::Node* root = eng::ui::LayoutLoader::createNode("UI/language_item_icon.csb");
    ASSERT_NE(root, nullptr);
    eng::Node* panel = root->getChildByName("item_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getChildByName("on_selected_icon"), nullptr);
    eng::Node* flag = panel->getChildByName("language_icon");
    ASSERT_NE(flag, nullptr);
    EXPECT_NE(flag->getChildByName("language_text"), nullptr);
}

}  // namespace
}  // namespace farmtest
