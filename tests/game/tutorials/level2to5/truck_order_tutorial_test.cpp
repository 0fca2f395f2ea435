/*
 * Plays the truck order tutorial message by message over the fake farm, from the truck's arrival
 * to the dialogue that ends it. Since takeCalls empties the record, a comparison with it covers
 * exactly what was done since the previous look, in order. The later tests start from a saved step
 * instead of playing up to it.
 */
#include <gtest/gtest.h>

#include "game/objects/scarecrow.h"
#include "game/tutorials/level2to5/truck_order_tutorial.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/level2to5/farm_tutorial_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Lines = std::vector<std::string>;
using Truck = TruckOrderTutorial;

// The whole line as the services record it: truckDialogue("sent") is "dialogue 3
// tutorial.truck.big.ben.sent 9", so a match also checks the numbers around the text key.
std::string truckDialogue(const std::string& text) {
    return "dialogue 3 tutorial.truck.big.ben." + text + " 9";
}

TEST_F(FarmTutorialTest, TheTruckOrderGoesFromTheArrivalToTheSecondOrder) {
    start(keys::kTruckOrder);
    EXPECT_EQ(takeCalls(), (Lines{"add guide", "truck appears"}));
    ASSERT_NE(recorder.findGuide(), nullptr);
    EXPECT_EQ(recorder.findGuide()->getCurTutorial(), Scarecrow::TRUCK_ORDER);
    EXPECT_EQ(recorder.findGuide()->getPosition(), eng::Vec2(1120, 2200));

    send("reached");
    EXPECT_EQ(takeCalls(), (Lines{"menus ", truckDialogue("start")}));
    send("taught");
    // The second dialogue comes a tenth of a second after the first went.
    EXPECT_EQ(takeCalls(), (Lines{"menus NPCMessageMenu", "camera"}));
    // 0.09 s stops just short of the tenth and the 0.01 s further down completes it, so the two
    // bracket the delay.
    recorder.advance(0.09f);
    EXPECT_TRUE(takeCalls().empty());
    // An order sent before the board was explained is not the first order.
    send("sent");
    EXPECT_EQ(step(), Truck::kIntroStep);
    recorder.advance(0.01f);
    EXPECT_EQ(takeCalls(), (Lines{truckDialogue("intro")}));

    send("taught");
    EXPECT_EQ(step(), Truck::kFirstOrderStep);
    EXPECT_EQ(recorder.texts, Lines{"tutorial.truck.small.ben.firstorder"});
    EXPECT_EQ(takeCalls(), (Lines{"arrow"}));
    send("sent");
    EXPECT_EQ(takeCalls(), (Lines{"remove arrow", truckDialogue("sent")}));
    send("taught");
    EXPECT_EQ(step(), Truck::kWaitStep);
    send("ready_for_getgold");
    EXPECT_EQ(step(), Truck::kCollectStep);
    // Dropping the lines so far means that the "remove guide" looked for at the end must come from
    // a step after the collection.
    takeCalls();
    send("getgold");
    EXPECT_EQ(step(), Truck::kSecondOrderStep);
    EXPECT_EQ(lastText(), "tutorial.truck.small.ben.secondorder");
    send("sent");
    EXPECT_EQ(step(), Truck::kEndStep);
    send("taught");
    EXPECT_FALSE(running());
    EXPECT_TRUE(called("remove guide"));
    EXPECT_NE(fileText().find("\"truck_order_tutorial\":{\"step\":9}"), std::string::npos);
}

// Gold collected at any step up to the truck's return goes on with the
// second order; after it, "getgold" is not this tutorial's.
TEST_F(FarmTutorialTest, CollectingGoldJumpsToTheSecondOrderFromAnyStepUpToTheCollection) {
    for (int saved = Truck::kArrivalStep; saved <= Truck::kEndStep; ++saved) {
        SCOPED_TRACE(saved);
        recorder.done.clear();
        start(keys::kTruckOrder, saved);
        EXPECT_EQ(step(), saved);
        send("getgold");
        // Started at kCollectStep, "getgold" leads to kSecondOrderStep; started at
        // kSecondOrderStep or kEndStep, the step stays as it was.
        EXPECT_EQ(step(), saved <= Truck::kCollectStep ? Truck::kSecondOrderStep : saved);
    }
}

TEST_F(FarmTutorialTest, AReplayResumesTheSavedStep) {
    struct Case {
        int saved;
        std::string shown;
    };
    for (const Case& c : {Case{0, "truck appears"}, Case{4, truckDialogue("sent")},
                          Case{6, "arrow"}, Case{8, truckDialogue("end")}}) {
        SCOPED_TRACE(c.saved);
        recorder.done.clear();
        takeCalls();
        start(keys::kTruckOrder, c.saved);
        EXPECT_EQ(step(), c.saved);
        EXPECT_TRUE(called(c.shown));
    }
    // The wait step is recognised by its bubble text, which goes to `texts` and not to `calls`, so
    // it does not fit the table above.
    recorder.done.clear();
    start(keys::kTruckOrder, 5);
    EXPECT_EQ(lastText(), "tutorial.truck.small.ben.wait");
    recorder.done.clear();
    // 10 lies past the 9 saved at a normal end, so no step is resumed.
    start(keys::kTruckOrder, 10);
    EXPECT_FALSE(running());
}

}  // namespace
}  // namespace farmtest
