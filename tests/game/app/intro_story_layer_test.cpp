/*
 * Plays the intro story in simulated frames and checks its animations, captions and timing. The
 * layer moves through its steps by itself and leaves its parent after the last one; a tap shortens
 * the current step. The helpers read the current animation, caption and step from the layer's
 * children, and framesToNextStep turns waiting into a frame count that can be compared with the
 * animation lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/text.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_scene.h"
#include "game/services/language_manager.h"
#include "tests/game/app/app_scene_fixture.h"

namespace farmtest {
namespace {

class IntroStoryLayerTest : public AppSceneTest {
protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        story = IntroStoryLayer::create();
        // Kept past its removal at the end, so the test can still read it.
        story->retain();
        scene->addChild(story, 1001, LoadingScene::kStoryName);
    }
    void TearDown() override {
        // Balances the retain in SetUp, and comes before the base class takes down the scene.
        story->release();
        AppSceneTest::TearDown();
    }
    eng::SkeletonAnimation* part(const char* name) const {
        return story->getChildByName<eng::SkeletonAnimation*>(name);
    }
    // Gives the animation on track 0, or an empty string when the part is not there or plays
    // nothing, so a comparison fails instead of crashing.
    std::string playing(const char* partName) const {
        eng::SkeletonAnimation* skeleton = part(partName);
        return skeleton && skeleton->getCurrent(0)
                   ? skeleton->getCurrent(0)->getAnimation().getName()
                   : "";
    }
    std::string caption() const {
        return story->getChildByName("TextPanel")
            ->getChildByName<eng::ui::Text*>("Text")
            ->getString();
    }
    static std::string text(const char* key) {
        return LanguageManager::getInstance()->getStringForKey(key);
    }
    // Frames until the step changes (or the story has gone).
    int framesToNextStep() {
        const int step = story->getStep();
        int n = 0;
        // The parent is checked too because the last step ends with the layer's removal. The limit
        // of 2000 frames, about 33 seconds, keeps a stuck story from hanging the test.
        while (story->getParent() && story->getStep() == step && n < 2000) {
            frame();
            ++n;
        }
        return n;
    }

    eng::Node* panelChild(const char* name) const {
        return story->getChildByName("TextPanel")->getChildByName(name);
    }

    IntroStoryLayer* story = nullptr;
};

TEST_F(IntroStoryLayerTest, PlaysTheSevenStepsWithTheirAnimationsAndCaptions) {
    struct Expected {
        const char* part;
        const char* animation;
        const char* caption;
    };
    const Expected steps[] = {
        {"StoryPartOne", "01s_play", "story.text.01"},
        {"StoryPartOne", "02s_play", "story.text.02"},
        {"StoryPartOne", "03s_play", "story.text.03"},
        {"StoryPartTwo", "04s_play", "story.text.04"},
        {"StoryPartTwo", "05s_01_play", "story.text.05"},
        {"StoryPartTwo", "05s_02_play", "story.text.05"},  // keeps the caption
        {"StoryPartTwo", "05s_03_play", "story.text.06"},
    };
    // Steps count from 1 and the table from 0, hence i + 1. The table needs a row for every step
    // up to kLastStep.
    for (int i = 0; i < IntroStoryLayer::kLastStep; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(story->getStep(), i + 1);
        ASSERT_NE(part(steps[i].part), nullptr);
        EXPECT_EQ(playing(steps[i].part), steps[i].animation);
        EXPECT_EQ(caption(), text(steps[i].caption));
        // The first part has to be gone from step 4 on, when the second takes over.
        EXPECT_EQ(part("StoryPartOne") != nullptr, i < 3);
        const float length = part(steps[i].part)->findAnimation(steps[i].animation)->getDuration();
        // The last step holds half a second beyond its animation; the others change as soon as
        // theirs ends.
        const float linger = i + 1 == IntroStoryLayer::kLastStep ? 0.5f : 0.0f;
        EXPECT_FLOAT_EQ(story->getStepDuration(), length + linger);
        const int n = framesToNextStep();
        // An animation of 2 seconds should take about 120 frames; two frames either way are
        // allowed for rounding.
        EXPECT_NEAR(n / 60.0f, length + linger, 2.0f / 60.0f);
    }
    EXPECT_EQ(story->getParent(), nullptr);
}

TEST_F(IntroStoryLayerTest, ATouchCutsTheStepToItsClosingPoseOncePerStep) {
    seconds(1.0f);
    tap({640, 360});
    EXPECT_EQ(playing("StoryPartOne"), "01s_stop");
    EXPECT_FALSE(story->getSkipAllowed());
    // The tap comes one second in, before the caption's fade is over, so full opacity shows that
    // the fade was cut short as well.
    EXPECT_EQ(story->getChildByName("TextPanel")->getOpacity(), 255);

    tap({640, 360});  // a second touch in the same step changes nothing
    EXPECT_EQ(playing("StoryPartOne"), "01s_stop");
    // 30 frames at 60 per second are the half second. Skipping is allowed again once step 2
    // begins, which the next tap relies on.
    EXPECT_NEAR(framesToNextStep(), 30, 1) << "the step ends half a second after the touch";

    EXPECT_EQ(story->getStep(), 2);
    EXPECT_TRUE(story->getSkipAllowed());
    tap({640, 360});
    EXPECT_EQ(playing("StoryPartOne"), "02s_stop");
}

// The caption fades with its panel, not on top of it, and rises fast, so it
// can be read early in the fade; a hint says a tap goes on while it does.
TEST_F(IntroStoryLayerTest, TheCaptionReadsEarlyInItsFadeAndAHintSaysATapGoesOn) {
    frame();
    // Displayed opacity is read because it takes in the panel's fade as well as the text's own.
    // The three readings fall after one frame, about 0.5 seconds and about 1.6 seconds.
    EXPECT_LT(panelChild("Text")->getDisplayedOpacity(), 60);
    seconds(0.5f);
    EXPECT_GT(panelChild("Text")->getDisplayedOpacity(), 160);
    seconds(1.1f);
    EXPECT_EQ(panelChild("Text")->getDisplayedOpacity(), 255);

    auto* hint = dynamic_cast<eng::ui::Text*>(panelChild("TapHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), text("story.tapToContinue"));
    EXPECT_TRUE(hint->isVisible());
    tap({640, 360});
    EXPECT_FALSE(hint->isVisible()) << "a second tap does nothing in this step";
    // The hint follows whether a tap would still do something, so it returns with the next step.
    framesToNextStep();
    EXPECT_TRUE(hint->isVisible());
}

}  // namespace
}  // namespace farmtest
