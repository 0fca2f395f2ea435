#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include "engine/skeleton/animation.h"
#include "tests/engine/skeleton/skeleton_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::SkeletonAnimation;
using eng::TrackEntry;

// Frames of 1/8 s keep every time exact in binary.
constexpr float kStep = 0.125f;

class AnimationStateTest : public farmtest::SkeletonTest {
protected:
    static void steps(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kStep);
    }
    static std::string currentName(SkeletonAnimation* node, int track) {
        TrackEntry* entry = node->getCurrent(track);
        return entry ? entry->getAnimation().getName() : "";
    }
};

TEST_F(AnimationStateTest, OneShotLeavesItsTrackEmptyAtItsEndTime) {
    SkeletonAnimation* door = addDoor();
    TrackEntry* entry = door->setAnimation(1, "push", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimationEnd(), 0.5f);
    EXPECT_FALSE(entry->getLoop());
    steps(3);
    EXPECT_EQ(door->getCurrent(1), entry);
    EXPECT_EQ(entry->getTrackTime(), 0.375f);
    steps(1);  // reaches 0.5
    EXPECT_EQ(door->getCurrent(1), nullptr);
    EXPECT_EQ(door->getCurrent(0), nullptr);  // other tracks were never used
    // It can be played again.
    EXPECT_NE(door->setAnimation(1, "push", false), nullptr);
    EXPECT_EQ(currentName(door, 1), "push");
}

TEST_F(AnimationStateTest, QueuedEntriesStartWhenThePreviousEndsOrAfterTheirDelay) {
    struct Case {
        const char* what;
        float delay;
        int stepsBeforeStart;  // while "push" is still current
    } cases[] = {
        {"delay 0: at push's end", 0.0f, 3},
        {"negative delay: also at push's end", -1.0f, 3},
        {"delay 0.25: 0.25 s after push started", 0.25f, 1},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* door = addDoor();
        door->setAnimation(0, "push", false);
        TrackEntry* click = door->addAnimation(0, "click", false, c.delay);
        ASSERT_NE(click, nullptr) << c.what;
        EXPECT_EQ(click->getDelay(), c.delay) << c.what;
        steps(c.stepsBeforeStart);
        EXPECT_EQ(currentName(door, 0), "push") << c.what;
        steps(1);
        EXPECT_EQ(door->getCurrent(0), click) << c.what;
        EXPECT_EQ(click->getTrackTime(), 0.0f) << c.what;
        steps(2);  // click lasts 0.25 s and has nothing behind it
        EXPECT_EQ(door->getCurrent(0), nullptr) << c.what;
        door->removeFromParent();
    }
}

TEST_F(AnimationStateTest, QueuedOnAnEmptyTrackWaitsForItsDelay) {
    SkeletonAnimation* door = addDoor();
    TrackEntry* click = door->addAnimation(2, "click", false, 0.25f);
    ASSERT_EQ(door->getCurrent(2), click);
    steps(1);
    EXPECT_EQ(door->findBone("body")->getY(), 0.0f);  // not applied while waiting
    steps(2);
    EXPECT_EQ(door->findBone("body")->getY(), 8.0f);
    steps(1);  // 0.25 s of play
    EXPECT_EQ(door->getCurrent(2), nullptr);
}

TEST_F(AnimationStateTest, LoopingNeverEndsAndQueuesAfterItsCycle) {
    SkeletonAnimation* door = addDoor();
    TrackEntry* idle = door->setAnimation(0, "idle", true);
    steps(40);  // 5 s over a 2 s loop
    EXPECT_EQ(door->getCurrent(0), idle);
    EXPECT_EQ(idle->getTrackTime(), 5.0f);
    // Behind a loop, a delay of 0 waits for the end of the cycle under way.
    door->addAnimation(0, "click", false, 0.0f);
    steps(7);
    EXPECT_EQ(door->getCurrent(0), idle);
    steps(1);  // 6 s
    EXPECT_EQ(currentName(door, 0), "click");
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksLogAndChangeNothing) {
    SkeletonAnimation* door = addDoor();
    TrackEntry* push = door->setAnimation(0, "push", false);
    farmtest::LogCapture log;
    EXPECT_EQ(door->setAnimation(0, "walk", true), nullptr);
    EXPECT_EQ(door->addAnimation(0, "walk", true, 0.0f), nullptr);
    EXPECT_EQ(door->getCurrent(0), push);
    EXPECT_EQ(log.count("animation not found: walk"), 2u);
    EXPECT_EQ(door->setAnimation(-1, "push", false), nullptr);
    EXPECT_EQ(door->getCurrent(-1), nullptr);
    EXPECT_TRUE(log.contains("no track -1"));
    door->setMix("push", "walk", 1.0f);
    EXPECT_TRUE(log.contains("setMix: animation not found: walk"));
    EXPECT_EQ(door->findAnimation("walk"), nullptr);
    EXPECT_EQ(door->findAnimation("open")->getDuration(), 1.0f);
}

TEST_F(AnimationStateTest, PosesPersistAfterEntriesEndOrAreCleared) {
    SkeletonAnimation* door = addDoor();
    eng::Slot* doorSlot = door->findSlot("door");
    ASSERT_NE(doorSlot->getAttachment(), nullptr);

    // "open" hides the door at 0.25 s; the door stays hidden after it ends.
    door->setAnimation(3, "open", false);
    steps(2);
    EXPECT_EQ(doorSlot->getAttachment(), nullptr);
    steps(10);
    EXPECT_EQ(door->getCurrent(3), nullptr);
    EXPECT_EQ(doorSlot->getAttachment(), nullptr);

    // An entry that ends within its first update still leaves its keys.
    door->setAnimation(4, "hide_hit", false);
    director()->mainLoop(1.0f);
    EXPECT_EQ(door->getCurrent(4), nullptr);
    EXPECT_EQ(door->findSlot("hit")->getAttachment(), nullptr);

    // Clearing keeps the pose reached so far.
    door->setAnimation(0, "push", false);
    steps(2);
    EXPECT_EQ(door->findBone("door")->getX(), 25.0f);
    door->clearTrack(0);
    steps(2);
    EXPECT_EQ(door->getCurrent(0), nullptr);
    EXPECT_EQ(door->findBone("door")->getX(), 25.0f);

    door->setSlotsToSetupPose();
    EXPECT_NE(doorSlot->getAttachment(), nullptr);
    EXPECT_NE(door->findSlot("hit")->getAttachment(), nullptr);
    EXPECT_EQ(door->findBone("door")->getX(), 25.0f);  // bones are separate
    door->setBonesToSetupPose();
    EXPECT_EQ(door->findBone("door")->getX(), 20.0f);

    door->setAnimation(0, "push", false);
    door->setAnimation(1, "idle", true);
    door->clearTracks();
    EXPECT_EQ(door->getCurrent(0), nullptr);
    EXPECT_EQ(door->getCurrent(1), nullptr);
}

TEST_F(AnimationStateTest, MixesBlendPosesButKeepEndTimes) {
    SkeletonAnimation* door = addDoor();
    door->setMix("push", "click", 0.5f);
    door->setAnimation(0, "push", false);
    TrackEntry* click = door->addAnimation(0, "click", false, 0.0f);
    steps(4);  // push ends, click starts with nothing blended in yet
    ASSERT_EQ(door->getCurrent(0), click);
    EXPECT_EQ(click->getMixDuration(), 0.5f);
    EXPECT_EQ(door->findBone("body")->getY(), 0.0f);
    EXPECT_EQ(door->findBone("door")->getX(), 30.0f);  // push's end pose
    steps(1);  // a quarter of the mix: body moves a quarter of the way to 8
    EXPECT_EQ(door->findBone("body")->getY(), 2.0f);
    steps(1);  // click's own end time, though the mix would last longer
    EXPECT_EQ(door->getCurrent(0), nullptr);
    EXPECT_EQ(door->findBone("body")->getY(), 8.0f);
}

TEST_F(AnimationStateTest, ThePausedOrIdleNodeDoesNotAdvance) {
    SkeletonAnimation* door = addDoor();
    TrackEntry* push = door->setAnimation(0, "push", false);
    door->pause();
    steps(8);
    EXPECT_EQ(push->getTrackTime(), 0.0f);
    door->resume();
    steps(1);
    EXPECT_EQ(push->getTrackTime(), kStep);

    // Not yet on stage: registered, but waiting.
    SkeletonAnimation* offstage = SkeletonAnimation::createWithData(data.get());
    offstage->retain();
    TrackEntry* idle = offstage->setAnimation(0, "idle", true);
    steps(2);
    EXPECT_EQ(idle->getTrackTime(), 0.0f);
    scene->addChild(offstage);
    offstage->release();
    steps(1);
    EXPECT_EQ(idle->getTrackTime(), kStep);
}

}  // namespace
