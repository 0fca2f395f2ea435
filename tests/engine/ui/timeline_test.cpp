/*
 * Plays a keyframed layout one frame at a time and checks opacity, scale, visibility and the end
 * callbacks. The fixture makes the node and its timeline from the same file, runs the timeline on
 * the node in the scene and has each named animation note its end as name@frame. The tests choose
 * what to play. The first pass shows the start frame and each later one moves on by one, since
 * both the loop and the layout run at 60 per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline_action.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::Node;
using eng::ui::LayoutLoader;
using eng::ui::TimelineAction;

// 60 frames at 60 per second: "intro" fades the popup in over its first
// half, "outro" scales it up over the second; the star appears at 45.
const char* kAnimatedLayout = R"({
  "root": {"name": "LevelUpMenu", "children": [
    {"name": "popup_bg", "children": [{"name": "star", "visible": false}]}]},
  "timeline": {"fps": 60, "length": 60,
    "animations": [{"name": "intro", "from": 0, "to": 30}, {"name": "outro", "from": 30, "to": 60}],
    "tracks": [
      {"target": "popup_bg", "property": "opacity",
       "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]},
      {"target": "popup_bg", "property": "scale",
       "keys": [{"frame": 30, "value": 1}, {"frame": 60, "value": [2, 3]}]},
      {"target": "popup_bg/star", "property": "visible",
       "keys": [{"frame": 0, "value": false}, {"frame": 45, "value": true}]}]}
})";

class TimelineTest : public farmtest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root.write("UI/pad/levelup_popup.csb", kAnimatedLayout);
        menu = LayoutLoader::createNode("UI/pad/levelup_popup.csb");
        timeline = LayoutLoader::createTimeline("UI/pad/levelup_popup.csb");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(timeline, nullptr);
        scene->addChild(menu);
        menu->runAction(timeline);
        popup = menu->getChildByName("popup_bg");
        for (const char* name : {"intro", "outro"}) {
            std::string animation = name;
            // The frame is read when the callback fires, not when it is set, so the note shows
            // where the timeline stood at that moment.
            timeline->setAnimationEndCallFunc(animation, [this, animation] {
                ends.push_back(animation + "@" + std::to_string(timeline->getCurrentFrame()));
            });
        }
    }

    Node* menu = nullptr;
    Node* popup = nullptr;
    TimelineAction* timeline = nullptr;
    std::vector<std::string> ends;
};

TEST_F(TimelineTest, NamedAnimationPlaysOnceAndCallsItsEndCallback) {
    timeline->play("intro", false);
    frame();  // the action's first step: frame 0
    EXPECT_EQ(popup->getOpacity(), 0);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // Halfway from 0 to 255 over 30 frames is 127.5, which is expected to round up to 128.
    EXPECT_EQ(popup->getOpacity(), 128);
    // This reaches frame 29, one short of the end, to show that the callback does not come early.
    frames(14);
    EXPECT_TRUE(ends.empty());
    frame();
    EXPECT_EQ(ends, std::vector<std::string>{"intro@30"});
    EXPECT_EQ(popup->getOpacity(), 255);
    EXPECT_FALSE(timeline->isPlaying());
    // Runs well past the end: the timeline must stay at 30 and not carry on into "outro".
    frames(40);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, PlayingFromFrameZeroReachesEveryAnimationEndInOrder) {
    timeline->gotoFrameAndPlay(0, false);
    // Forty-five passes show frames 0 to 44, so the star's key at 45 is not yet reached.
    frames(45);
    EXPECT_FALSE(popup->getChildByName("star")->isVisible());
    frame();  // frame 45
    EXPECT_TRUE(popup->getChildByName("star")->isVisible());
    frames(15);
    EXPECT_EQ(ends, (std::vector<std::string>{"intro@30", "outro@60"}));
    EXPECT_EQ(popup->getScaleX(), 2.0f);
    EXPECT_EQ(popup->getScaleY(), 3.0f);
}

TEST_F(TimelineTest, EndCallbackMayRemoveTheAnimatedNode) {
    eng::RefHold keep(menu);  // to look at it once the scene let it go
    int calls = 0;
    timeline->setAnimationEndCallFunc("intro", [this, &calls] {
        ++calls;
        menu->removeFromParent();
    });
    timeline->play("intro", true);
    // One pass for frame 0 and thirty more reach the end at 30, where the callback removes the
    // node in the middle of the timeline's own step.
    frames(31);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(menu->getParent(), nullptr);
    // The removal cleaned the node up: the looping timeline is gone with it.
    EXPECT_EQ(menu->getNumberOfRunningActions(), 0u);
    // Longer than the 30-frame loop, so a timeline still running would call back a second time.
    frames(40);
    EXPECT_EQ(calls, 1);
}

}  // namespace
