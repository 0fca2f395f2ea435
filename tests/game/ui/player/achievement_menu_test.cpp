/*
 * Drives the achievement menu in a test scene and checks its rows, claiming, tier hints, scrolling
 * and reopening. The fixture loads small made-up tier data and puts progress records into the
 * AchievementManager singleton. A test then sets the progress it needs, opens the menu, runs a
 * frame and reads the row widgets. Progress has to be set before open(), because opening is what
 * refreshes the rows. Claims end in a recording action manager, so a test can compare the ids
 * sent.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/detail_box_menu.h"
#include "game/ui/player/achievement_menu.h"
#include "game/ui/player/achievement_slot.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// Stands in as the action manager for its own lifetime: the constructor installs it and the
// destructor takes it out. The override only stores the claimed id, so nothing is queued for
// sending.
class RecordingActions : public ServerActionManager {
public:
    RecordingActions() { replaceInstance(this); }
    ~RecordingActions() override { replaceInstance(nullptr); }
    void insertClaimAchievementAction(const std::string& id) override { claims.push_back(id); }
    std::vector<std::string> claims;
};

const char* const kTruck = AchievementManager::TRUNK_DELIVERY;
const std::vector<std::string> kShown = {"achievement-01", "achievement-02", "achievement-05",
                                         "achievement-06", "achievement-07", "achievement-15"};

// Tiers of 5, 20 and 50 for every shown achievement but the machines, whose
// first goal is 0 (a record the server may send).
std::string tiers() {
    // Builds the JSON by hand. For achievement-01 the goals are 5, 20 and 50, with model ids
    // achievement-01-1 to achievement-01-3, which are the ids a claim reports.
    std::string json = R"({"achievement":{)";
    for (const std::string& id : kShown) {
        const int first = id == "achievement-15" ? 0 : 5;
        // Only before the first entry does the text end in an opening brace. Each later entry
        // follows a closing brace and needs the comma.
        if (json.back() != '{') json += ",";
        json += "\"" + id + R"(":{"_1":{"exp":10,"reward_premium_coin":2,"amount":)" +
                std::to_string(first) + R"(,"achievement_model_id":")" + id + R"(-1"},)" +
                R"("_2":{"exp":20,"reward_premium_coin":5,"amount":20,"achievement_model_id":")" +
                id + R"(-2"},)" +
                R"("_3":{"exp":30,"reward_premium_coin":10,"amount":50,"achievement_model_id":")" +
                id + R"(-3"}})";
    }
    return json + "}}";
}

class AchievementMenuTest : public UiSceneTest {
protected:
    // The tier data goes in first, then a record at tier 1 with count 0 for each shown row. The
    // level is set to the lowest that may claim, so a test about refusal has to lower it itself.
    void SetUp() override {
        UiSceneTest::SetUp();
        StaticDataManager::getInstance()->setData(tiers());
        for (const std::string& id : kShown) setProgress(id, 0, 1);
        // The machines' goal of 0 is reached at once; most cases want no
        // claimable row besides their own.
        setProgress("achievement-15", 0, 1, 1);
        users.setUserLevel(UserDataManager::PLAYER, AchievementManager::kFirstLevel);
    }
    // Closing only hides the menu, so it is removed from the scene by name here, with a frame run
    // before the base fixture is torn down.
    void TearDown() override {
        scene->removeChildByName(AchievementMenu::kClassName);
        frame();
        UiSceneTest::TearDown();
    }

    // Feeds the manager a document with a single achievement, in the form
    // {"achievement-01":{"count":5,"tier":1,"is_claimed":0}}. Leaving out the last argument means
    // not yet claimed.
    static void setProgress(const std::string& id, int count, int tier, int claimed = 0) {
        rapidjson::Document document;
        const std::string json = "{\"" + id + R"(":{"count":)" + std::to_string(count) +
                                 R"(,"tier":)" + std::to_string(tier) + R"(,"is_claimed":)" +
                                 std::to_string(claimed) + "}}";
        document.Parse(json.c_str());
        AchievementManager::getInstance()->setData(document);
    }
    // The frame after tryOpen comes before the lookup. The result is null when no menu is in the
    // scene, so callers assert on it first.
    AchievementMenu* open() {
        AchievementMenu::tryOpen();
        frame();
        return scene->getChildByName<AchievementMenu*>(AchievementMenu::kClassName);
    }
    // Gives null for an id without a row instead of adding an entry to the map.
    static AchievementSlot* slot(AchievementMenu* menu, const std::string& id) {
        auto found = menu->getSlots().find(id);
        return found == menu->getSlots().end() ? nullptr : found->second;
    }
    static eng::Node* child(AchievementSlot* row, const char* name) {
        return row->getChildByName(name);
    }
    static eng::ui::ListView* list() {
        return dynamic_cast<eng::ui::ListView*>(findMenuChild("AchievementMenu/slot_list"));
    }

    // As a member it is installed before SetUp runs and stays until after TearDown, so it covers
    // the menu's whole life.
    RecordingActions actions;
};

TEST_F(AchievementMenuTest, RowsFollowTheShownOrderAndTheEditingAidIsGone) {
    AchievementMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    eng::ui::ListView* rows = list();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getItems().size(), kShown.size());
    // The list order must match kShown exactly, not just hold the same ids.
    for (size_t i = 0; i < kShown.size(); ++i)
        EXPECT_EQ(rows->getItems().at(i)->getName(), kShown[i]);
    // The layout file does contain this scroll view, so its absence here shows that the menu took
    // it out.
    EXPECT_EQ(menu->getChildByName("popup_bg")
                  ->getChildByName("popup_inside")
                  ->getChildByName("achievements_ScrollView"),
              nullptr);
    auto* title = dynamic_cast<eng::ui::Text*>(findMenuChild("AchievementMenu/title_text"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Achievements");
    auto* description = dynamic_cast<eng::ui::Text*>(child(slot(menu, kTruck), "des_text"));
    EXPECT_EQ(description->getString(), "Deliver 5 truck orders");
}

// What a row shows for its progress: the tier icons reached, the bar's
// share and text, the rewards and the claim button.
TEST_F(AchievementMenuTest, ARowShowsItsTierProgressAndClaim) {
    // One progress record and what the row must show for it. The text is count over goal, and
    // share is the filled part of the bar from 0 to 1.
    struct Case {
        const char* what;
        int count, tier, claimed;
        std::vector<bool> reached;
        bool rewards, bar, claim;
        const char* text;
        float share;
    };
    // The goal comes from the current tier: count 25 on tier 2 reads "25/20" with the share held
    // at 1, and count 7 on tier 3 gives 7/50 = 0.14. Tiers before the current one count as
    // reached. The bar is hidden while a claim is possible, and on tier 3 both bar and rewards
    // stay hidden.
    const std::vector<Case> cases = {
        {"under way on tier 1", 3, 1, 0, {false, false, false}, true, true, false, "3/5", 0.6f},
        {"tier 1 reached", 5, 1, 0, {true, false, false}, true, false, true, "5/5", 1.0f},
        {"past the goal: a full bar",
         25,
         2,
         0,
         {true, true, false},
         true,
         false,
         true,
         "25/20",
         1.0f},
        {"reached but claimed", 20, 2, 1, {true, true, false}, true, true, false, "20/20", 1.0f},
        {"tier 3 under way", 7, 3, 0, {true, true, false}, false, false, false, "7/50", 0.14f},
        {"tier 3 reached: claim, no rewards",
         50,
         3,
         0,
         {true, true, true},
         false,
         false,
         true,
         "50/50",
         1.0f},
        {"a tier out of range reads as 3",
         0,
         7,
         0,
         {true, true, false},
         false,
         false,
         false,
         "0/50",
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set while the menu is closed, so that the next open() brings the new record into the
        // row.
        setProgress(kTruck, c.count, c.tier, c.claimed);
        AchievementMenu* menu = open();
        ASSERT_NE(menu, nullptr);
        AchievementSlot* row = slot(menu, kTruck);
        ASSERT_NE(row, nullptr);
        for (int i = 0; i < AchievementSlot::kTiers; ++i) {
            EXPECT_EQ(row->getTierIcon(i, true)->isVisible(), c.reached[i]) << "tier " << i;
            // The unreached icon must be the exact opposite of the reached one, so a tier shows
            // one of the two and never both.
            EXPECT_NE(row->getTierIcon(i, false)->isVisible(), c.reached[i]) << "tier " << i;
        }
        EXPECT_EQ(child(row, "reward_data")->isVisible(), c.rewards);
        EXPECT_EQ(child(row, "xp_bar")->isVisible(), c.bar);
        EXPECT_EQ(row->canClaim(), c.claim);
        eng::Node* bar = child(row, "xp_bar");
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(bar->getChildByName("xp_text"))->getString(),
                  c.text);
        auto* fill = bar->getChildByName("xp_progress");
        // A full bar is 280 wide, so a share of 0.6 means 168 and 0.14 means 39.2. The half-unit
        // tolerance leaves room for rounding.
        EXPECT_NEAR(fill->getContentSize().width, c.share * 280.0f, 0.5f);
        AchievementMenu::tryClose();
        frame();
    }
}

TEST_F(AchievementMenuTest, AGoalOfZeroIsReachedWithAFullBarAndNoDivision) {
    // Replaces the fixture's claimed record for this row with an unclaimed one. Count 0 meets goal
    // 0, so the row is claimable without any progress.
    setProgress("achievement-15", 0, 1, 0);
    AchievementMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    AchievementSlot* row = slot(menu, "achievement-15");
    EXPECT_TRUE(row->canClaim());
    eng::Node* bar = child(row, "xp_bar");
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(bar->getChildByName("xp_text"))->getString(), "0/0");
    // The share cannot come from 0/0 here; a zero goal has to give the full width.
    EXPECT_NEAR(bar->getChildByName("xp_progress")->getContentSize().width, 280.0f, 0.5f);
}

TEST_F(AchievementMenuTest, TheClaimButtonClaimsOnceFromLevelSixAndTheRowMovesOn) {
    // Count 5 just meets the first goal, so this is the smallest count that allows the claim.
    setProgress(kTruck, 5, 1);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tapMenuChild("AchievementMenu/achievement-01/claim_button"));
    frame();
    // Comparing the whole vector proves that one tap sent one claim, and that it carried the model
    // id of tier 1, not the plain achievement id.
    EXPECT_EQ(actions.claims, std::vector<std::string>{"achievement-01-1"});
    AchievementSlot* row = slot(findPopup<AchievementMenu>(), kTruck);
    EXPECT_FALSE(row->canClaim());
    EXPECT_TRUE(row->getTierIcon(0, true)->isVisible()) << "tier 2 now, tier 1 behind it";
    // The claim moves the row to tier 2 and starts its count again: the text is "0/20", not
    // "5/20".
    EXPECT_EQ(
        dynamic_cast<eng::ui::Text*>(child(row, "xp_bar")->getChildByName("xp_text"))->getString(),
        "0/20");
}

TEST_F(AchievementMenuTest, BelowLevelSixAClaimIsRefusedAndTheRowStaysClaimable) {
    // One level under the limit, with the goal met, so the level alone is the reason for the
    // refusal.
    users.setUserLevel(UserDataManager::PLAYER, AchievementManager::kFirstLevel - 1);
    setProgress(kTruck, 5, 1);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tapMenuChild("AchievementMenu/achievement-01/claim_button"));
    frame();
    EXPECT_TRUE(actions.claims.empty());
    EXPECT_TRUE(slot(findPopup<AchievementMenu>(), kTruck)->canClaim());
    // The stored record is checked as well as the row, since a refused claim must not advance the
    // tier in the data.
    EXPECT_EQ(
        AchievementManager::getInstance()->getAchievementData()->getAchievementEntry(kTruck)->tier,
        1);
}

TEST_F(AchievementMenuTest, HoldingATierIconShowsThatTiersGoal) {
    ASSERT_NE(open(), nullptr);
    // The row is at tier 1; the third icon tells the third tier's goal.
    ASSERT_TRUE(pressMenuChild("AchievementMenu/achievement-01/award_icon_small_off_2"));
    // The touch is still down here; the box has to appear during the press and go away after the
    // release below.
    frame();
    auto* box = scene->getChildByName<DetailBoxMenu*>(DetailBoxMenu::kNodeName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getDetailMessage(), "Deliver 50 truck orders");
    release(eng::Vec2::ZERO);
    frame();
    EXPECT_EQ(scene->getChildByName(DetailBoxMenu::kNodeName), nullptr);
}

TEST_F(AchievementMenuTest, OpeningScrollsToTheFirstClaimableRowOnly) {
    AchievementMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    eng::ui::ListView* rows = list();
    const float top = rows->getInnerContainer()->getPositionY();
    // Gives a scroll time to run, so an unchanged position means that none was started.
    seconds(1.0f);
    EXPECT_FLOAT_EQ(rows->getInnerContainer()->getPositionY(), top) << "nothing to claim";

    AchievementMenu::tryClose();
    frame();
    setProgress("achievement-15", 0, 1, 0);  // the last row
    AchievementMenu* again = open();
    EXPECT_EQ(again, menu) << "hidden, not rebuilt";
    seconds(1.0f);
    EXPECT_GT(rows->getInnerContainer()->getPositionY(), top) << "scrolled down to it";
    // The inner container's y rises as the list scrolls down and reaches 0 at the bottom, where
    // the last row is.
    EXPECT_NEAR(rows->getInnerContainer()->getPositionY(), 0.0f, 0.5f) << "the bottom";
}

// A list tall enough for every row has nothing to scroll: no move, and no
// division by the empty scroll range.
TEST_F(AchievementMenuTest, RowsThatFitTheListAreNotScrolled) {
    setProgress("achievement-15", 0, 1, 0);
    AchievementMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    eng::ui::ListView* rows = list();
    // A height of 2000 leaves room for all six rows. The layout is forced at once so that the
    // position read next already belongs to the new size.
    rows->setContentSize(eng::Size(800, 2000));
    rows->forceDoLayout();
    const eng::Vec2 before = rows->getInnerContainer()->getPosition();
    // Called directly because the menu was opened before the list was resized, and the choice to
    // scroll must be made with the new size.
    menu->toCanClaimSlot();
    seconds(1.0f);
    EXPECT_EQ(rows->getInnerContainer()->getPosition(), before);
}

TEST_F(AchievementMenuTest, CloseHidesAndReopeningRefreshesTheSameRows) {
    AchievementMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    AchievementSlot* row = slot(menu, kTruck);
    ASSERT_TRUE(tapMenuChild("AchievementMenu/button_close"));
    frame();
    EXPECT_FALSE(menu->isVisible());
    // Changed while the menu is hidden. The same menu and row pointers must come back, with the
    // row now claimable.
    setProgress(kTruck, 5, 1);
    EXPECT_EQ(open(), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(slot(menu, kTruck), row);
    EXPECT_TRUE(row->canClaim());
}

}  // namespace
}  // namespace farmtest
