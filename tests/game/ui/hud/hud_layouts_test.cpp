/*
 * Loads the layouts of the HUD, the level-up popup and the collect bars from both sets and looks
 * for each child path listed with them. hudLayouts builds the table of files and paths, and follow
 * walks one path down from a layout's root. The test joins the two, so a path the menus start to
 * look up is checked only once it is in the table. At the end the level-up timeline is searched
 * for its animation.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline_action.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/hud/go_to_storage_menu.h"
#include "game/ui/hud/guild_exp_menu.h"
#include "game/ui/hud/level_up_menu.h"
#include "game/ui/hud/main_ui.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

// Every child path the HUD, the level-up popup and the collect bars look
// up, per layout file; "/" separates the names from the layout's root.
struct LayoutChildren {
    // The bare file name: the test puts "UI/", the set and ".csb" around it.
    const char* file;
    // Borrowed pointers: the text behind them has to outlive the table, as literals and static
    // strings do.
    std::vector<const char*> paths;
};

std::vector<LayoutChildren> hudLayouts() {
    std::vector<LayoutChildren> layouts = {
        {MainUI::kUpperLayoutFile,
         {"screen_size/setting_button", "screen_size/xp_bar/xp_panel/xp_bar/player_level",
          "screen_size/xp_bar/xp_panel/xp_bar/xp_text",
          "screen_size/xp_bar/xp_panel/xp_bar/xp_progress",
          "screen_size/player_coin_diamond/top_r/coin_text",
          "screen_size/player_coin_diamond/top_r/diamond_text",
          "screen_size/other_player_farm_name/friend_panel/friend_photo",
          "screen_size/other_player_farm_name/friend_panel/photo_bg",
          "screen_size/other_player_farm_name/friend_panel/level_star/player_level",
          "screen_size/other_player_farm_name/friend_panel/name_text",
          "screen_size/other_player_farm_name/friend_panel/follow_button",
          "screen_size/follow_text", "screen_size/unfollow_text"}},
        {MainUI::kLowerLayoutFile,
         {"screen_size/button_backhome", "screen_size/friends_bar_button"}},
        {MainUI::kLeftLayoutFile,
         {"screen_size/button_chat_reveal/notification_bg/count_text",
          "screen_size/shop_button/notification_bg/count_text"}},
        {GoToStorageMenu::kLayoutFile,
         {"size/title_wood/storage_bar/bar", "size/title_wood/storage_bar/storage_text",
          "size/title_wood/storage_icon_bg/storage_icon"}},
        {GuildExpMenu::kLayoutFile,
         {"size/guild_logo/guild_level_panel/level_text", "size/score_bar/bar",
          "size/score_bar/score_text"}},
        {LevelUpMenu::kLayoutFile,
         {"screen_size", "level_up_bg/congratulation_text", "level_up_bg/now_level_text",
          "tick_button"}},
    };
    // The slot paths go to the last entry, so the level-up layout has to stay at the end of the
    // table.
    std::vector<const char*>& levelUp = layouts.back().paths;
    // Static, because the table keeps pointers into these strings after the function has returned.
    // Each slot gives four paths, the first being "level_item_1/levelup_item/item_icon".
    static const std::vector<std::string> slots = [] {
        std::vector<std::string> paths;
        for (int slot = 1; slot <= LevelUpMenu::kSlotCount; ++slot) {
            for (const char* part : {"item_icon", "qty_text", "new_icon", "item_bg"}) {
                paths.push_back("level_item_" + std::to_string(slot) + "/levelup_item/" + part);
            }
        }
        return paths;
    }();
    // Taken by reference: the c_str of a copy would dangle after each turn.
    for (const std::string& path : slots) levelUp.push_back(path.c_str());
    return layouts;
}

// Stops at the first name that is missing and returns null; a null root gives null, and an empty
// path gives the root itself.
eng::Node* follow(eng::Node* root, const std::string& path) {
    std::stringstream names(path);
    std::string name;
    while (root && std::getline(names, name, '/')) root = root->getChildByName(name);
    return root;
}

using HudLayoutsTest = UiSceneTest;

TEST_F(HudLayoutsTest, EveryLayoutOfBothSetsHasEveryChildTheCodeLooksUp) {
    for (const char* set : {"pad", "phone"}) {
        for (const LayoutChildren& layout : hudLayouts()) {
            const std::string path = std::string("UI/") + set + "/" + layout.file + ".csb";
            SCOPED_TRACE(path);
            eng::Node* root = eng::ui::LayoutLoader::createNode(path);
            ASSERT_NE(root, nullptr);
            for (const char* child : layout.paths) EXPECT_NE(follow(root, child), nullptr) << child;
        }
    }
    // The path comes from menuLayoutPath, so the timeline is checked once and not for each set.
    auto timeline = eng::ui::LayoutLoader::createTimeline(menuLayoutPath(LevelUpMenu::kLayoutFile));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation(LevelUpMenu::kAnimation));
}

}  // namespace
}  // namespace farmtest
