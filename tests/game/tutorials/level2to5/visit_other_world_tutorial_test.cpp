#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/scarecrow.h"
#include "game/tutorials/level2to5/visit_other_world_tutorial.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/level2to5/farm_tutorial_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Lines = std::vector<std::string>;
using Visit = VisitOtherWorldTutorial;

// HUD buttons as the recording numbers them.
const std::string kFriendsOn = "highlight 2 on";
const std::string kFriendsOff = "highlight 2 off";
const std::string kBackHomeOn = "highlight 3 on";
const std::string kBackHomeOff = "highlight 3 off";
const std::string kShopGuide = "visited guide 16";

TEST_F(FarmTutorialTest, TheVisitGoesToRandysFarmItsShopAndBackHome) {
    start(keys::kVisitOtherWorld);
    EXPECT_EQ(takeCalls(), (Lines{"menus ", "add guide", "camera", "walk in 2", "arrow"}));
    send("npcin");
    EXPECT_EQ(takeCalls(),
              (Lines{"remove arrow", "dialogue 3 tutorial.friendvisit.big.dickey.invite 10"}));
    send("taught");
    EXPECT_EQ(step(), Visit::kFriendsBarStep);
    EXPECT_EQ(recorder.texts, Lines{"tutorial.friendvisit.small.ben.openbar"});
    EXPECT_EQ(takeCalls(), (Lines{"walk out 2", kFriendsOn}));

    // The shop menu closed as the visit begins is not the one the tutorial
    // waits for.
    send("closemenu");
    EXPECT_EQ(step(), Visit::kFriendsBarStep);
    send("changeworld");
    EXPECT_EQ(takeCalls(),
              (Lines{"dialogue 2 tutorial.friendvisit.big.dickey.welcome 10", kFriendsOff}));
    send("taught");
    // The player's guide leaves once; the visited shop's guide takes over.
    EXPECT_EQ(takeCalls(), (Lines{"remove guide", "menus NPCMessageMenu", kShopGuide + " camera"}));
    EXPECT_EQ(recorder.findGuide(), nullptr);
    send("closemenu");
    EXPECT_EQ(takeCalls(),
              (Lines{kShopGuide, "dialogue 2 tutorial.friendvisit.big.dickey.end 10"}));
    send("taught");
    EXPECT_EQ(takeCalls(), (Lines{kShopGuide, "sold mark removed", kBackHomeOn}));
    send("changeworld");
    // Nothing of the guide is left to remove at the end.
    EXPECT_EQ(takeCalls(), (Lines{kBackHomeOff, "remove arrow"}));
    EXPECT_FALSE(running());
    EXPECT_TRUE(recorder.isDone(keys::kVisitOtherWorld));
    EXPECT_NE(fileText().find("\"visit_otherworld_tutorial\":{\"step\":8}"), std::string::npos);
}

// A restart ends a visit: its steps fall back to the friends bar at home.
TEST_F(FarmTutorialTest, AReplayDuringTheVisitGoesBackToTheFriendsBar) {
    struct Case {
        int saved;
        int expected;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{5, 3},
                          Case{6, 3}, Case{7, 3}, Case{8, -1}}) {
        SCOPED_TRACE(c.saved);
        recorder.done.clear();
        takeCalls();
        start(keys::kVisitOtherWorld, c.saved);
        EXPECT_EQ(step(), c.expected);
        EXPECT_EQ(called(kFriendsOn), c.expected == Visit::kFriendsBarStep);
        EXPECT_FALSE(called(kShopGuide) || called(kShopGuide + " camera"));
        if (c.saved == 2) {
            // There is no step 2: it shows nothing.
            EXPECT_TRUE(recorder.calls.empty());
        }
    }
}

TEST_F(FarmTutorialTest, GoingHomeInTheMiddleOfTheVisitIsIgnored) {
    for (int at : {Visit::kWelcomeStep, Visit::kShopStep, Visit::kEndStep}) {
        SCOPED_TRACE(at);
        recorder.done.clear();
        start(keys::kVisitOtherWorld, Visit::kFriendsBarStep);
        send("changeworld");
        if (at >= Visit::kShopStep) send("taught");
        if (at >= Visit::kEndStep) send("closemenu");
        ASSERT_EQ(step(), at);
        takeCalls();
        send("changeworld");
        EXPECT_EQ(step(), at);
        EXPECT_TRUE(recorder.calls.empty());
    }
}

}  // namespace
}  // namespace farmtest
