/*
 * Opens the guild board on a running scene and checks what it shows and how it reacts to touches.
 * The fixture parses a guild answer into the broker before a test opens the board, and swaps the
 * world-loading hook for one that records the visited user id. Tests get the board through
 * openBoard and its member rows through row, then read texts or send taps and let frames run
 * before they look at the result. Closing only hides the board, so the same object can be met
 * again within a test and is taken out of the scene at teardown.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/services/scene_port.h"
#include "game/ui/social/guild_main_menu.h"
#include "game/ui/social/guild_member_slot.h"
#include "game/ui/social/home_ui_wrapper.h"
#include "tests/game/ui/social/guild_chat_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using GuildMainLayouts = UiSceneTest;

// These paths are relative to the layout root and must match the children's names exactly.
// Renaming one in the layout or in the menu means changing it here too.
TEST_F(GuildMainLayouts, EveryChildTheMenuLooksUpIsInBothSets) {
    expectLayoutChildren("guild_main.csb", {"screen_size",
                                            "content/guild_level_listview",
                                            "content/guild_rank_listview",
                                            "content/guild_home/member_listview",
                                            "content/guild_home/guild_level_base/level_text",
                                            "content/guild_home/guild_name_text",
                                            "content/guild_home/members_title_text",
                                            "content/guild_home/language_title_text",
                                            "content/guild_home/members_count_text",
                                            "content/guild_home/language_text",
                                            "content/guild_home/exp_text",
                                            "content/guild_home/score_bar",
                                            "content/guild_home/switch_button",
                                            "bg_holder/home_button/on",
                                            "bg_holder/home_button/off",
                                            "bg_holder/guild_level_button/on",
                                            "bg_holder/guild_level_button/off",
                                            "bg_holder/rank_button/on",
                                            "bg_holder/rank_button/off",
                                            "bg_holder/base",
                                            "bg_holder/title_wood/title_text",
                                            "close_button"});
    expectLayoutChildren(
        "guild_home_user_bar.csb",
        {"bar/level_text", "bar/farm_name_text", "bar/gxp_text", "bar/member_text"}, {""});
}

// The guild "Green Acres" at 2000 experience with three members, one of
// them unnamed; farm visits recorded.
class GuildMainMenuTest : public GuildChatTest {
protected:
    // The base set-up runs first because the broker filled below belongs to it. The members stand
    // in the order U2, U3, U1, where U1 is the player, and row indices in the tests rely on that
    // order. U3's empty name and an exp of 2000, above the 1500 shown as the goal, are there for
    // the edge cases of the home tab.
    void SetUp() override {
        GuildChatTest::SetUp();
        rapidjson::Document guild;
        guild.Parse(
            R"({"data":{"guild":{"name":"Green Acres","exp":"2000","require_level":"6",)"
            R"("type":"0","size_limit":"30","helper_limit":"4","total_boost_time":"600",)"
            R"("pattern":"p","language":"en","level":"3","guild_id":"G1","members":[)"
            R"({"user_id":"U2","joined":"1","role":"1","score":"3",)"
            R"("info":{"facebook_id":"","name":"Birch Farm","user_level":"9"}},)"
            R"({"user_id":"U3","joined":"1","role":"1","score":"5",)"
            R"("info":{"facebook_id":"","name":"","user_level":"6"}},)"
            R"({"user_id":"U1","joined":"2","role":"1","score":"0",)"
            R"("info":{"facebook_id":"","name":"Sunny","user_level":"8"}}]},"dialogs":[]}})");
        broker->setData(guild);
        // The hook captures this fixture, so it must not outlive it; TearDown resets it.
        scenePort().loadOtherWorld = [this](const std::string& userId) {
            visits.push_back(userId);
        };
    }
    // The hook goes first, since it points into this fixture. A closed board is still a child of
    // the scene, so it is removed whether visible or not; otherwise a later tryOpen on that scene
    // would show the old rows again.
    void TearDown() override {
        scenePort().loadOtherWorld = nullptr;
        if (GuildMainMenu* shown = board()) shown->removeFromParentAndCleanup(true);
        GuildChatTest::TearDown();
    }
    // Finds the board by its class name, hidden or visible. Null when no scene runs or the board
    // was not opened yet.
    static GuildMainMenu* board() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? scene->getChildByName<GuildMainMenu*>(GuildMainMenu::kClassName) : nullptr;
    }
    // tryOpen hands nothing back, so the board is looked up in the scene after one frame. On a
    // reopening this yields the same object as before.
    static GuildMainMenu* openBoard() {
        GuildMainMenu::tryOpen();
        frames(1);
        return board();
    }
    // Null for an index past the last row and for an item of another type, so callers assert on
    // the result before using it.
    static GuildMemberSlot* row(GuildMainMenu* menu, size_t index) {
        const auto& items = menu->getHome()->getMemberList()->getItems();
        return index < items.size() ? dynamic_cast<GuildMemberSlot*>(items.at(index)) : nullptr;
    }
    std::vector<std::string> visits;
};

TEST_F(GuildMainMenuTest, TheHomeTabShowsTheGuildAndItsMembersInOrder) {
    GuildMainMenu* menu = openBoard();
    ASSERT_NE(menu, nullptr);
    HomeUIWrapper* home = menu->getHome();
    // The experience may exceed the goal: the text keeps the real 2000, while the bar stops at its
    // full width instead of growing to 2000/1500, a third more.
    EXPECT_EQ(home->getExpText()->getString(), "2000/1500");
    EXPECT_FLOAT_EQ(home->getScoreBar()->getContentSize().width, home->getScoreBarFullWidth());
    EXPECT_EQ(home->getMembersCountText()->getString(), "3/30");
    // An absent or differently typed child yields a marker text, so the comparison fails with a
    // readable value instead of a null being dereferenced. The paths may leave out levels in
    // between, such as content/guild_home.
    auto text = [](const char* path) {
        auto* found = dynamic_cast<eng::ui::Text*>(findMenuChild(path));
        return found ? found->getString() : std::string("<missing>");
    };
    EXPECT_EQ(text("GuildMainMenu/guild_name_text"), "Green Acres");
    EXPECT_EQ(text("GuildMainMenu/guild_level_base/level_text"), "3");
    // The guild data holds "en"; the board shows it in capitals.
    EXPECT_EQ(text("GuildMainMenu/language_text"), "EN");
    EXPECT_EQ(text("GuildMainMenu/title_wood/title_text"), "Neighbourhood");

    // The rows follow the order of the answer, not the scores, which run 3, 5, 0. The member with
    // the empty name is shown as "Newbie", and the gxp column comes from the member's score.
    const struct {
        const char* userId;
        const char* name;
        const char* level;
        const char* gxp;
    } rows[] = {
        {"U2", "Birch Farm", "9", "3"}, {"U3", "Newbie", "6", "5"}, {"U1", "Sunny", "8", "0"}};
    // The size is asserted before the loop so that a wrong count stops the test here.
    ASSERT_EQ(home->getMemberList()->getItems().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].userId);
        GuildMemberSlot* member = row(menu, i);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->getUserId(), rows[i].userId);
        EXPECT_EQ(member->getFarmNameText()->getString(), rows[i].name);
        EXPECT_EQ(member->getLevelText()->getString(), rows[i].level);
        EXPECT_EQ(member->getGxpText()->getString(), rows[i].gxp);
    }
}

// Only the home tab is selected and has content; the others look greyed and
// tapping any tab changes nothing.
TEST_F(GuildMainMenuTest, TheTabsStayOnHome) {
    GuildMainMenu* menu = openBoard();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getCurrentTab(), menu->getHomeTab());
    // The home tab is tapped as well, so a tap on the selected tab is covered too. The 30 frames
    // give a change that is not immediate time to show.
    for (const char* tab : {"home_button", "guild_level_button", "rank_button"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(tapMenuChild(std::string("GuildMainMenu/") + tab));
        frames(30);
        EXPECT_EQ(board(), menu);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->getCurrentTab(), menu->getHomeTab());
    }
    // A tab without an "off" child counts as not grey.
    auto greyOff = [](eng::ui::Widget* tab) {
        auto* off = dynamic_cast<eng::ui::Widget*>(tab->getChildByName("off"));
        return off && off->isGrey();
    };
    EXPECT_FALSE(greyOff(menu->getHomeTab()));
    EXPECT_TRUE(greyOff(menu->getGuildLevelTab()));
    EXPECT_TRUE(greyOff(menu->getRankTab()));
    EXPECT_TRUE(menu->getHomeTab()->getChildByName("on")->isVisible());
    EXPECT_FALSE(menu->getRankTab()->getChildByName("on")->isVisible());
    EXPECT_TRUE(findMenuChild("GuildMainMenu/member_listview") != nullptr);
}

// Another member's row visits that farm and closes the board; the player's
// own row does neither.
TEST_F(GuildMainMenuTest, AnotherMembersRowVisitsTheFarmAndTheOwnRowDoesNothing) {
    GuildMainMenu* menu = openBoard();
    ASSERT_NE(menu, nullptr);
    // A failed assertion in here leaves just the lambda, not the whole test. The tap goes to the
    // middle of the row, converted from the row's own coordinates to world points.
    auto tapRow = [&](size_t index) {
        GuildMemberSlot* member = row(menu, index);
        ASSERT_NE(member, nullptr);
        const eng::Size size = member->getContentSize();
        tap(member->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        frames(30);
    };
    // The own row, U1 at index 2, has to be tapped first, because the visit started by U2's row at
    // index 0 hides the board.
    tapRow(2);
    EXPECT_TRUE(visits.empty());
    EXPECT_TRUE(menu->isVisible());
    tapRow(0);
    // Comparing the whole list shows that one visit was made, not merely that U2 is among them.
    EXPECT_EQ(visits, std::vector<std::string>{"U2"});
    EXPECT_FALSE(menu->isVisible());
}

// A close hides the board; reopened, it shows the rows of its first open
// even though the guild changed meanwhile. The close button and a touch
// beside the board close it alike.
TEST_F(GuildMainMenuTest, ReopeningShowsTheFirstFill) {
    GuildMainMenu* menu = openBoard();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tapMenuChild("GuildMainMenu/close_button"));
    frames(1);
    EXPECT_FALSE(menu->isVisible());
    // With the members cleared while the board is hidden, a refill on reopening would leave no
    // rows. The three rows counted below therefore come from the first fill.
    broker->getGuildData()->clearMemberData();
    EXPECT_EQ(openBoard(), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getHome()->getMemberList()->getItems().size(), 3u);
    // A point near the corner of the screen, outside the board.
    tap(eng::Vec2(8, 8));
    frames(1);
    EXPECT_FALSE(menu->isVisible());
}

}  // namespace
}  // namespace farmtest
