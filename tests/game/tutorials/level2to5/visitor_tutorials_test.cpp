/*
 * Runs the two tutorials in which a visitor walks in, speaks, waits for the player and walks out
 * again: one ends after the farm is named, the other on the answer to a request. A message counts
 * only at the step that waits for it, so the tests also send messages too early and check that
 * nothing moves. The digit in the walk lines tells the visitors apart, 0 for the farm name and 1
 * for the request.
 */
#include <gtest/gtest.h>

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/level2to5/farm_tutorial_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Lines = std::vector<std::string>;

TEST_F(FarmTutorialTest, DorothyWalksInGreetsWaitsForTheNameAndWalksOut) {
    start(keys::kFarmName);
    EXPECT_EQ(takeCalls(), (Lines{"add guide", "camera", "walk in 0", "arrow"}));
    ASSERT_NE(recorder.findGuide(), nullptr);
    EXPECT_EQ(recorder.findGuide()->getCurTutorial(), Scarecrow::FARM_NAME);

    // Messages of later steps do nothing at the walk-in.
    for (const char* early : {"taught", "named", "sold"}) send(early);
    EXPECT_EQ(step(), 0);
    send("npcin");
    EXPECT_EQ(takeCalls(), (Lines{"menus ", "dialogue 0 tutorial.naming.big.dickey.greet 4"}));
    send("taught");
    EXPECT_EQ(takeCalls(), (Lines{"remove arrow", "menus NPCMessageMenu", "farm name popup"}));
    send("named");
    EXPECT_EQ(takeCalls(),
              (Lines{"menus FarmNamePopup", "dialogue 0 tutorial.naming.big.dickey.end 4"}));
    // A second name (from the settings) while the closing line shows.
    send("named");
    EXPECT_EQ(step(), 3);
    EXPECT_TRUE(takeCalls().empty());
    send("taught");
    // The arrow already went when the greeting was closed; ending the tutorial records its removal
    // once more.
    EXPECT_EQ(takeCalls(), (Lines{"walk out 0", "remove arrow"}));
    EXPECT_FALSE(running());
    // Her guide stays for the bakery's purchase.
    EXPECT_NE(recorder.findGuide(), nullptr);
}

TEST_F(FarmTutorialTest, PennysRequestEndsOnAnAnswerAndTakesTheGuide) {
    start(keys::kVisitorOrder);
    // Here the menus close before the walk-in, while the farm name tutorial closes them when its
    // visitor has arrived.
    EXPECT_EQ(takeCalls(), (Lines{"menus ", "add guide", "camera", "walk in 1", "arrow"}));
    // Too early at step 0: the next comparison finds the greeting alone, so this "sold" left no
    // line behind. It is just as early at step 1, and ends the tutorial once the request menu is
    // open.
    send("sold");
    send("npcin");
    EXPECT_EQ(takeCalls(), (Lines{"dialogue 1 tutorial.npcorder.big.ann.greet 8"}));
    send("sold");
    EXPECT_EQ(step(), 1);
    send("taught");
    EXPECT_EQ(takeCalls(), (Lines{"remove arrow", "request menu 1"}));
    send("sold");
    EXPECT_EQ(takeCalls(), (Lines{"walk out 1", "remove arrow", "remove guide"}));
    EXPECT_FALSE(running());
    EXPECT_EQ(recorder.findGuide(), nullptr);
}

// Both start over with the walk-in unless they had reached their end.
TEST_F(FarmTutorialTest, AVisitorTutorialReplayedBeforeItsEndStartsOverWithTheWalkIn) {
    struct Case {
        const char* key;
        int saved;
        int expected;
    };
    for (const Case& c :
         {Case{keys::kFarmName, 2, 0}, Case{keys::kFarmName, 3, 0}, Case{keys::kFarmName, 4, -1},
          Case{keys::kVisitorOrder, 2, 0}, Case{keys::kVisitorOrder, 3, -1}}) {
        SCOPED_TRACE(std::string(c.key) + " saved " + std::to_string(c.saved));
        recorder.done.clear();
        // Without this, the "walk in 0" recorded for the farm name saved at 3 would still be there
        // for the one saved at 4, which must not show a walk-in.
        takeCalls();
        start(c.key, c.saved);
        EXPECT_EQ(step(), c.expected);
        const std::string walkIn = std::string("walk in ") + (c.key == keys::kFarmName ? "0" : "1");
        EXPECT_EQ(called(walkIn), c.expected == 0);
    }
}

TEST_F(FarmTutorialTest, WithoutAHomeTheVisitorStillWalksInUnderTheArrow) {
    recorder.root->removeChildByName("home", true);
    start(keys::kFarmName);
    // Compared with the normal start, "add guide" and "camera" drop out together: both depend on
    // the home.
    EXPECT_EQ(takeCalls(), (Lines{"walk in 0", "arrow"}));
    EXPECT_EQ(recorder.findGuide(), nullptr);
}

}  // namespace
}  // namespace farmtest
