/*
 * Checks that the packaged layout files for the achievements popup and the friends bar, with their
 * row and entry templates, hold a given list of child paths. Each test builds slash-separated
 * paths, partly in loops, and hands them with a layout name to expectLayoutChildren. The fixture
 * keeps the resource folder on the search path while a test runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

// The environment variable wins over the default built in at compile time, so the same binary can
// read another source tree.
std::string packagedResources() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

// The row and entry templates are one file for both sets.
const std::vector<std::string> kShared = {""};

class AchievementFriendLayoutsTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the pool is drained while the resource
    // path is still in place.
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    ScopedSearchPath resources{packagedResources()};
};

TEST_F(AchievementFriendLayoutsTest, TheAchievementMenuAndItsRowHoldEveryChildLookedUp) {
    expectLayoutChildren(
        "achievements_popup.csb",
        {"screen_size", "popup_bg/button_close", "popup_bg/title/title_text",
         "popup_bg/popup_inside/slot_list", "popup_bg/popup_inside/achievements_ScrollView"});
    std::vector<std::string> row = {
        "achievement_slot/reward_data/exp_text", "achievement_slot/reward_data/diamond_text",
        "achievement_slot/title_text",           "achievement_slot/des_text",
        "achievement_slot/xp_bar/xp_progress",   "achievement_slot/xp_bar/xp_text",
        "achievement_slot/claim_button"};
    // Adds six paths, from award_icon_small_on_0 to award_icon_small_off_2: a reached and an
    // unreached icon for each of three tiers.
    for (const char* state : {"on", "off"}) {
        for (int tier = 0; tier < 3; ++tier) {
            row.push_back(std::string("achievement_slot/award_icon_small_") + state + "_" +
                          std::to_string(tier));
        }
    }
    expectLayoutChildren("achievement_slot.csb", row, kShared);
}

TEST_F(AchievementFriendLayoutsTest, TheFriendsBarAndItsEntryHoldEveryChildLookedUp) {
    const std::string bar = "screen_size/friends_bar_menu/";
    std::vector<std::string> paths = {bar + "friends_scroll_view", bar + "friend_list_view",
                                      bar + "button_close"};
    // Two tabs with two button states give four label paths, such as
    // button_friend/button_on/button_text under the bar.
    for (const char* tab : {"button_friend", "button_follower"}) {
        for (const char* button : {"button_on", "button_off"}) {
            paths.push_back(bar + tab + "/" + button + "/button_text");
        }
    }
    expectLayoutChildren("friends_bar.csb", paths);
    expectLayoutChildren("friend_photo.csb",
                         {"friend_photo/level_star/player_level", "friend_photo/friend_photo",
                          "friend_photo/player_name", "friend_photo/photo_bg"},
                         kShared);
}

}  // namespace
}  // namespace farmtest
