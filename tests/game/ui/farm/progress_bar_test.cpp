/*
 * Checks how a job's finish time turns into seconds left, a share done and a price in diamonds,
 * and how the bar over a growing field shows these and acts on them. The first test calls the
 * calculation directly with a given time. The tests on ProgressBarTest plant a crop, tap its field
 * and then work the bar through menu paths, running a frame or more before they read the result.
 * Whether the bar stayed or closed is seen by looking it up in the scene again, and what a tap did
 * by the diamonds, the job's finish time and the written actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/farm_slot.h"
#include "game/services/utils.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/ui/farm/field_menu_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using eng::Vec2;

// One price and progress rule for every job: whole seconds left of the
// item's static duration, priced by that duration's cost (10 for 60 s).
TEST_F(FieldMenuTest, TheCountdownOfAJobByItsTimeLeft) {
    // finishInMs counts from kNowMs and is negative for a job past its end. The seconds expected
    // in remaining do not go below 0, so over is what tells an ended job from one in its last
    // second.
    struct Case {
        const char* what;
        int duration;
        long long finishInMs;
        long long remaining;
        bool over;
        float progress;
        int price;
    };
    // The first row is 1 - 45/60 = 0.25 done and 10 * 45/60 = 7.5, charged as 8. Part seconds are
    // dropped towards zero: 900 ms and -500 ms both count as 0 s and are not over, while -1500 ms
    // counts as -1 s and is. A duration of 0 leaves nothing to divide by, so progress and price
    // are 0 though 30 s remain. The far finish costs 3000000 * 10/60 = 500000, and its progress is
    // held at 0 instead of turning negative.
    const std::vector<Case> cases = {
        {"15 s into a 60-s job", 60, 45000, 45, false, 0.25f, 8},
        {"at its start", 60, 60000, 60, false, 0.0f, 10},
        {"just under a second to go", 60, 900, 0, false, 1.0f, 0},
        {"half a second past its end", 60, -500, 0, false, 1.0f, 0},
        {"a second and a half past", 60, -1500, 0, true, 1.0f, 0},
        {"no cost entry for 5 s", 5, 4000, 4, false, 0.2f, 0},
        {"without a duration", 0, 30000, 30, false, 0.0f, 0},
        // Past 2^31 ms from now: finish times are 64-bit.
        {"a finish far away", 60, 3000000000LL, 3000000, false, 0.0f, 500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const player_actions::JobCountdown countdown =
            player_actions::countdownOf(c.duration, kNowMs + c.finishInMs, kNowMs);
        EXPECT_EQ(countdown.remainingSeconds, c.remaining);
        EXPECT_EQ(countdown.over, c.over);
        EXPECT_NEAR(countdown.progress, c.progress, 1e-6);
        EXPECT_EQ(countdown.price, c.price);
    }
}

// The helpers find the bar and its children by name on each call instead of keeping them, so a
// closed bar shows up as null and not as a stale pointer.
class ProgressBarTest : public FieldMenuTest {
protected:
    // A field whose crop-02 was planted 15 s ago, with its bar open.
    ProductProgressBarMenu* openBarOverGrowingField() {
        // With 45 s left of 60, the crop is a quarter done and costs 8 diamonds to finish; the
        // tests below build on these numbers.
        growing = field(Vec2(3, 2), "crop-02", 45);
        tap(pointOn(Vec2(3, 2)));
        return openBar();
    }
    static ProductProgressBarMenu* openBar() {
        return dynamic_cast<ProductProgressBarMenu*>(sceneChild(FarmSlot::kProgressBarMenuName));
    }
    // A wrong path or a child of another type gives "(none)", so the comparison fails with a
    // readable value instead of crashing on null.
    static std::string textOf(const char* path) {
        auto* text = dynamic_cast<eng::ui::Text*>(findMenuChild(path));
        return text ? text->getString() : "(none)";
    }
    static eng::Node* child(const char* path) { return findMenuChild(path); }

    // Null until openBarOverGrowingField() has run, so a test must call that before it reads the
    // field.
    FarmSlot* growing = nullptr;
};

TEST_F(ProgressBarTest, TheBarShowsTheTimeLeftTheShareDoneAndTheLivePrice) {
    ProductProgressBarMenu* bar = openBarOverGrowingField();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOwner(), growing);
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 1.0f));
    frames(1);
    EXPECT_EQ(textOf("ProgressBarMenu/name_text"), text("uiObject.crop-02.name"));
    EXPECT_EQ(textOf("ProgressBarMenu/time_text"), Utils::getTimeStringFromSecond(45));
    EXPECT_EQ(textOf("ProgressBarMenu/diamond"), "8");
    eng::Node* fill = child("ProgressBarMenu/xp_progress");
    ASSERT_NE(fill, nullptr);
    const float full = 154.0f;  // the layout's width of the fill
    // The fill's width is cut to a whole number: 154 * 0.25 = 38.5 becomes 38.
    EXPECT_FLOAT_EQ(fill->getContentSize().width,
                    static_cast<float>(static_cast<int>(full * 0.25f)));

    // This lands half a second past the end, which still counts as 0 s left: the job is free to
    // finish but not yet over, so the speed-up button is still there.
    seconds(45.5f);
    ASSERT_EQ(openBar(), bar) << "a ripe crop's job stays until it is harvested";
    EXPECT_EQ(textOf("ProgressBarMenu/diamond"), "0");
    EXPECT_FLOAT_EQ(fill->getContentSize().width, full);
    EXPECT_TRUE(child("ProgressBarMenu/speed_up_button")->isVisible());
    // Now the job is 1.5 s past its end, more than a whole second, so it is over and the button
    // goes.
    seconds(1.0f);
    EXPECT_FALSE(bar->getChildByName("progress_panel")
                     ->getChildByName("xp_bar")
                     ->getChildByName("speed_up_button")
                     ->isVisible());
}

// With the second-tap setting on the first tap only arms; the second
// spends the price, moves the job's end to now, writes "instant-finish"
// and gives the field its menu in place of the bar.
TEST_F(ProgressBarTest, TheSpeedUpSpendsOnTheConfirmingTapAndTheFieldIsRipe) {
    AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, true);
    // The price is 8, so 20 must stay 20 after the first tap and become 12 after the second.
    storage.addPremiumCoin(20);
    ProductProgressBarMenu* bar = openBarOverGrowingField();
    ASSERT_NE(bar, nullptr);
    frames(1);
    ASSERT_TRUE(tapMenuChild("ProgressBarMenu/button_speedup"));
    EXPECT_EQ(storage.getPremiumCoin(), 20);
    EXPECT_EQ(actionsOf("instant-finish"), 0);
    ASSERT_EQ(openBar(), bar) << "the arming tap keeps the bar";

    ASSERT_TRUE(tapMenuChild("ProgressBarMenu/button_speedup"));
    EXPECT_EQ(storage.getPremiumCoin(), 12);
    const ProductionData* job = growing->getProductionBuildingInfo()->getProductions().front();
    EXPECT_EQ(job->finish_time, kNowMs);
    EXPECT_TRUE(hasAction(newActions(), "instant-finish",
                          {{"production_id", "p1"},
                           {"world_object_id", "me-productionbuilding-farm.1"},
                           {"completed", "0"},
                           {"help_request_id", ""}}));
    // The bar's removal and the field's own menu are looked for two frames after the tap, not
    // straight after it.
    frames(2);
    EXPECT_EQ(openBar(), nullptr);
    EXPECT_NE(sceneChild(FarmSlotOnClickMenu::kNodeName), nullptr);
    // The manager is a singleton and outlives this test; left on, the setting would turn a later
    // test's single tap into one that only arms.
    AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, false);
}

TEST_F(ProgressBarTest, WithTooFewDiamondsTheSpeedUpChangesNothing) {
    // One diamond short of the price of 8.
    storage.addPremiumCoin(7);
    ProductProgressBarMenu* bar = openBarOverGrowingField();
    ASSERT_NE(bar, nullptr);
    frames(1);
    ASSERT_TRUE(tapMenuChild("ProgressBarMenu/button_speedup"));
    EXPECT_EQ(storage.getPremiumCoin(), 7);
    EXPECT_EQ(actionsOf("instant-finish"), 0);
    EXPECT_EQ(openBar(), bar);
    // The finish time still lies ahead, so the refused tap did not touch the job either.
    EXPECT_GT(growing->getProductionBuildingInfo()->getProductions().front()->finish_time, kNowMs);
}

// The bar keeps the job's id: once the job leaves its owner (here the
// queue emptied as a harvest does) the bar closes instead of reading it.
TEST_F(ProgressBarTest, TheBarClosesWhenItsJobIsGone) {
    ProductProgressBarMenu* bar = openBarOverGrowingField();
    ASSERT_NE(bar, nullptr);
    frames(1);
    growing->getProductionBuildingInfo()->popFrontProuction();
    // The lookup by id gives null at once, before any frame has run; the bar itself is expected to
    // be gone two frames later.
    EXPECT_EQ(bar->getProdData(), nullptr);
    frames(2);
    EXPECT_EQ(openBar(), nullptr);
}

TEST_F(ProgressBarTest, ATouchOnTheFarmClosesTheBarAndStillReachesTheFarm) {
    // The second field needs no crop: its menu opening is the proof that the touch went through to
    // the farm.
    FarmSlot* empty = field(Vec2(1, 2));
    ASSERT_NE(openBarOverGrowingField(), nullptr);
    frames(1);
    tap(pointOn(Vec2(1, 2)));
    frames(1);
    EXPECT_EQ(openBar(), nullptr);
    auto* menu = dynamic_cast<FarmSlotOnClickMenu*>(sceneChild(FarmSlotOnClickMenu::kNodeName));
    ASSERT_NE(menu, nullptr);
    // The owner is the field under the finger, not the one whose bar was open, so one tap did both
    // jobs.
    EXPECT_EQ(menu->getOwner(), empty);
}

// No bar is opened here; the layout itself is checked. The parents are listed beside the leaves,
// so a renamed panel is reported by its own path and not only through the children below it.
TEST_F(FieldMenuTest, BothSetsHaveEveryChildTheBarLooksUp) {
    expectLayoutChildren(
        "production_progress_bar.csb",
        {"progress_panel", "progress_panel/xp_bar", "progress_panel/xp_bar/xp_progress",
         "progress_panel/xp_bar/name_text", "progress_panel/xp_bar/time_text",
         "progress_panel/xp_bar/speed_up_button",
         "progress_panel/xp_bar/speed_up_button/speedup_panel",
         "progress_panel/xp_bar/speed_up_button/speedup_panel/button_speedup",
         "progress_panel/xp_bar/speed_up_button/speedup_panel/diamond_bg",
         "progress_panel/xp_bar/speed_up_button/speedup_panel/diamond_bg/diamond"});
}

}  // namespace
}  // namespace farmtest
