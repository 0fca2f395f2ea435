#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/scarecrow.h"
#include "game/tutorials/level2to5/feedmill_buy_tutorial.h"
#include "game/tutorials/level2to5/machine_add_production_tutorial.h"
#include "game/tutorials/level2to5/machine_buy_tutorial.h"
#include "game/tutorials/level2to5/machine_construct_tutorial.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/level2to5/farm_tutorial_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Bakery = TutorialFarm::MachineState;

constexpr int kGone = -1;
const Bakery kNoBakery{};
const Bakery kBuilding{true, false, false};
const Bakery kLaunched{true, true, false};
const Bakery kBaking{true, true, true};

// Where a replay lands, from the saved step and the farm, and the first
// thing the landing step shows ("" when it shows nothing of its own).
TEST_F(FarmTutorialTest, AReplayDerivesTheStepFromTheFarm) {
    struct Case {
        const char* key;
        int saved;
        Bakery bakery;
        bool feedmill;
        int expected;
        std::string shown;
    };
    const std::vector<Case> cases = {
        // The bakery bought in an earlier run: done at once.
        {keys::kMachineBuy, 0, kBuilding, false, kGone, ""},
        // No bakery: the purchase starts over at the dialogue.
        {keys::kMachineBuy, 1, kNoBakery, false, 0, "dialogue 3 tutorial.bakery.big.ben.start 5"},
        {keys::kMachineBuy, 2, kNoBakery, false, 0, "dialogue 3 tutorial.bakery.big.ben.start 5"},
        {keys::kMachineConstruct, 0, kNoBakery, false, kGone, ""},
        {keys::kMachineConstruct, 0, kLaunched, false, kGone, ""},
        {keys::kMachineConstruct, 1, kBuilding, false, 1, ""},
        {keys::kMachineConstruct, 0, kBuilding, false, 0, "menus "},
        {keys::kMachineAddProduction, 1, kNoBakery, false, kGone, ""},
        // A job already queued: the speed-up step, not the movie.
        {keys::kMachineAddProduction, 0, kBaking, false, 2, ""},
        {keys::kMachineAddProduction, 1, kBaking, false, 2, ""},
        {keys::kMachineAddProduction, 0, kLaunched, false, 0,
         "movie machine_addproduction_tutorial 6"},
        {keys::kMachineAddProduction, 1, kLaunched, false, 1, "arrow"},
        {keys::kFeedmillBuy, 0, kNoBakery, true, kGone, ""},
        // The feed mill's purchase resumes at its buy step.
        {keys::kFeedmillBuy, 1, kNoBakery, false, 1, "highlight 0 on"},
        {keys::kFeedmillBuy, 0, kNoBakery, false, 0,
         "dialogue 3 tutorial.feedmill.big.ben.start 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " saved " + std::to_string(c.saved));
        recorder.done.clear();
        recorder.calls.clear();
        farm.bakeryState = c.bakery;
        farm.feedmill = c.feedmill;
        start(c.key, c.saved);
        EXPECT_EQ(step(), c.expected);
        EXPECT_EQ(recorder.isDone(c.key), c.expected == kGone);
        if (!c.shown.empty()) {
            EXPECT_TRUE(called(c.shown));
        }
        // Only the movie step shows the movie.
        EXPECT_EQ(called("movie machine_addproduction_tutorial 6"),
                  c.key == keys::kMachineAddProduction && c.expected == 0);
    }
}

// The two purchases, table-driven: dialogue, buy hint with the shop button
// pulsing, and the purchase closing the shop.
TEST_F(FarmTutorialTest, APurchaseGoesFromTheDialogueToTheShopAndEndsOnTheBuy) {
    struct Case {
        const char* key;
        const BuildingPurchaseTutorial::Lesson& lesson;
    };
    for (const Case& c : {Case{keys::kMachineBuy, MachineBuyTutorial::kLesson},
                          Case{keys::kFeedmillBuy, FeedmillBuyTutorial::kLesson}}) {
        SCOPED_TRACE(c.key);
        recorder.done.clear();
        takeCalls();
        start(c.key);
        std::vector<std::string> shown = takeCalls();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "menus ");
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "camera"), 1);
        ASSERT_NE(recorder.findGuide(), nullptr);
        EXPECT_EQ(recorder.findGuide()->getCurTutorial(), c.lesson.guideContent);
        EXPECT_EQ(recorder.findGuide()->getPosition(), eng::Vec2(700, 2120));

        // "bought" belongs to the buy step.
        send("bought");
        EXPECT_EQ(step(), 0);
        send("taught");
        EXPECT_EQ(step(), 1);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.lesson.buyText});
        EXPECT_EQ(takeCalls(), (std::vector<std::string>{"highlight 0 on"}));
        send("taught");
        EXPECT_EQ(step(), 1);

        send("bought");
        EXPECT_EQ(takeCalls(),
                  (std::vector<std::string>{"close shop", "highlight 0 off", "remove arrow"}));
        EXPECT_FALSE(running());
        EXPECT_TRUE(recorder.isDone(c.key));
        // The guide stays for the next tutorial.
        EXPECT_NE(recorder.findGuide(), nullptr);
        EXPECT_NE(fileText().find("\"" + std::string(c.key) +
                                  "\":{\"step\":" + std::to_string(c.lesson.doneStep) + "}"),
                  std::string::npos)
            << fileText();
    }
}

TEST_F(FarmTutorialTest, TheConstructionOpensItsMenuASecondLaterAndEndsOnTheLaunch) {
    farm.bakeryState = kBuilding;
    start(keys::kMachineConstruct);
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"tutorial.bakery.small.ben.wait"});
    ASSERT_NE(recorder.findGuide(), nullptr);
    EXPECT_EQ(recorder.findGuide()->getPosition(), eng::Vec2(2060, 1300));
    recorder.advance(0.9f);
    EXPECT_FALSE(called("construction menus"));
    recorder.advance(0.1f);
    EXPECT_TRUE(called("construction menus"));

    // A launch before the construction is done is not this step's.
    send("launched");
    EXPECT_EQ(step(), 0);
    send("constructed");
    EXPECT_EQ(step(), 1);
    send("constructed");
    EXPECT_EQ(step(), 1);
    send("launched");
    EXPECT_FALSE(running());
    EXPECT_TRUE(recorder.isDone(keys::kMachineConstruct));
}

TEST_F(FarmTutorialTest, TheConstructionMenuIsNotOpenedForATutorialThatHasEnded) {
    farm.bakeryState = kBuilding;
    start(keys::kMachineConstruct);
    send("constructed");
    send("launched");
    takeCalls();
    recorder.advance(1.0f);
    EXPECT_FALSE(called("construction menus"));
}

TEST_F(FarmTutorialTest, TheFirstBakeFollowsTheMovieTheQueueAndTheInstantFinish) {
    farm.bakeryState = kLaunched;
    start(keys::kMachineAddProduction);
    send("watched");
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(called("arrow"));
    send("added");
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(lastText(), "tutorial.bakery.small.ben.speedup");
    takeCalls();
    send("finished");
    EXPECT_FALSE(running());
    // It takes its guide and arrow with it.
    EXPECT_TRUE(called("remove arrow"));
    EXPECT_TRUE(called("remove guide"));
    EXPECT_EQ(recorder.findGuide(), nullptr);
}

TEST_F(FarmTutorialTest, AJobQueuedBeforeTheMovieSkipsItAndAnyInstantFinishEnds) {
    farm.bakeryState = kLaunched;
    start(keys::kMachineAddProduction);
    send("added");
    EXPECT_EQ(step(), 2);
    send("watched");
    EXPECT_EQ(step(), 2);
    EXPECT_FALSE(called("arrow"));

    // "finished" ends it from any step, the movie's as well.
    recorder.done.clear();
    start(keys::kMachineAddProduction, 0);
    EXPECT_EQ(step(), 0);
    send("finished");
    EXPECT_FALSE(running());
}

TEST_F(FarmTutorialTest, WithoutTheHomeNoGuideStandsButTheDialogueOpens) {
    recorder.root->removeChildByName("home", true);
    start(keys::kMachineBuy);
    EXPECT_TRUE(called("dialogue 3 tutorial.bakery.big.ben.start 5"));
    EXPECT_EQ(recorder.findGuide(), nullptr);
    send("taught");
    EXPECT_EQ(step(), 1);
    // No guide, so no bubble text is asked for.
    EXPECT_EQ(
        std::count(recorder.texts.begin(), recorder.texts.end(), "tutorial.bakery.small.ben.buy"),
        0);
}

}  // namespace
}  // namespace farmtest
