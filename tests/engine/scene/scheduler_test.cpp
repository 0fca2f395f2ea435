/*
 * Checks the order and timing of per-frame steps and timers by running whole frames on the
 * director. Steps are read from the journal the nodes share, timers from counters that their
 * callbacks raise. Several cases change the scheduler from inside a running step, where it matters
 * whether the change counts for this pass or the next. Some delays use binary fractions such as
 * 0.125 s, whose sums are exact.
 */
#include <gtest/gtest.h>

#include "engine/scene/scheduler.h"
#include "tests/engine/scene/scene_fixture.h"

namespace {

using farmtest::JournalNode;
using Journal = std::vector<std::string>;

class SchedulerTest : public farmtest::SceneTest {
protected:
    Journal journal;

    JournalNode* node(const std::string& name) { return JournalNode::create(name, &journal); }

    // Drops the enter, exit and other life-cycle notes but keeps the order, so a test can compare
    // steps alone even when it adds nodes on the way.
    Journal updatesOnly() const {
        Journal out;
        for (const auto& line : journal) {
            if (line.find(":update") != std::string::npos) out.push_back(line);
        }
        return out;
    }
};

TEST_F(SchedulerTest, StepsRunInEnablingOrderAndANodeEnabledBeforeEnteringKeepsItsPlace) {
    auto* early = node("early");
    early->retain();          // kept across the frame before it is added
    early->scheduleUpdate();  // not running yet: waits, paused, in first place
    auto* second = node("second");
    scene->addChild(second);
    second->scheduleUpdate();
    auto* third = node("third");
    scene->addChild(third);
    third->scheduleUpdate();

    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"second:update", "third:update"}));

    journal.clear();
    // Entering the scene lets the waiting step run. It was enabled before second and third, so it
    // runs ahead of them although its node arrives last.
    scene->addChild(early);
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"early:update", "second:update", "third:update"}));

    // Unscheduling and enabling again moves the step to the end.
    journal.clear();
    early->unscheduleUpdate();
    early->scheduleUpdate();
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"second:update", "third:update", "early:update"}));
    early->release();
}

TEST_F(SchedulerTest, ChangesDuringThePassTakeEffectInTheRightFrame) {
    auto* a = node("a");
    auto* b = node("b");
    auto* c = node("c");
    for (auto* n : {a, b, c}) scene->addChild(n);
    a->scheduleUpdate();
    b->scheduleUpdate();
    a->onUpdate = [&](float) {
        b->unscheduleUpdate();  // removed during the pass: does not run later in it
        c->scheduleUpdate();    // added during the pass: first runs next frame
        a->onUpdate = nullptr;
    };
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"a:update"}));
    journal.clear();
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"a:update", "c:update"}));
}

TEST_F(SchedulerTest, PausingReachesTheTargetsOwnStepAfterOthersLeftAndDuringThePass) {
    auto* a = node("a");
    auto* b = node("b");
    auto* c = node("c");
    for (auto* n : {a, b, c}) {
        scene->addChild(n);
        n->scheduleUpdate();
    }
    // a's step leaves; the pass after packs the steps left together.
    a->unscheduleUpdate();
    frame();
    journal.clear();
    // a's step is gone, so c's now comes one place earlier than when it was enabled; the pause
    // must still find it and not its neighbour.
    c->pause();
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"b:update"}));

    journal.clear();
    c->resume();
    b->pause();
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"c:update"}));

    // Paused by an earlier step of the same pass: it does not run in it.
    journal.clear();
    b->resume();
    // b was enabled before c, so its step pauses c before c's turn in the same pass.
    b->onUpdate = [&](float) { c->pause(); };
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"b:update"}));
}

TEST_F(SchedulerTest, NodeMayRemoveItselfFromInsideItsOwnStep) {
    auto* self = node("self");
    scene->addChild(self);
    self->scheduleUpdate();
    self->onUpdate = [self](float) { self->removeFromParent(); };
    frame();
    // A second frame shows that the step left with the node and is not called again.
    frame();
    EXPECT_EQ(updatesOnly(), (Journal{"self:update"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, ZeroDelayTimerFiresAtTheNextFrameNotTheCurrentOne) {
    auto* n = node("n");
    scene->addChild(n);
    int fired = 0;
    n->scheduleUpdate();
    n->onUpdate = [&](float) {
        if (!n->isScheduled("once")) {
            n->scheduleOnce([&](float) { ++fired; }, 0.0f, "once");
        }
        n->onUpdate = nullptr;
    };
    frame();
    EXPECT_EQ(fired, 0);
    frame();
    EXPECT_EQ(fired, 1);
    frames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, DelayCountsOnlyLaterPassesAndRepeatsFireOncePerPass) {
    auto* n = node("n");
    scene->addChild(n);
    int delayed = 0;
    int pumped = 0;
    n->scheduleOnce([&](float) { ++delayed; }, 1.0f, "delay");
    n->schedule([&](float) { ++pumped; }, 0.01f, "pump");
    frames(3, 0.25f);
    EXPECT_EQ(delayed, 0);
    frame(0.25f);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(pumped, 4);  // one per frame although 0.01 s is shorter than a frame
    // A frame of 1 s covers a hundred intervals of 0.01 s, yet the timer fires once and does not
    // catch up.
    frame(1.0f);
    EXPECT_EQ(pumped, 5);
}

TEST_F(SchedulerTest, RoundDelaysLandOnTheirFrameDespiteFloatSums) {
    auto* n = node("n");
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.0f, "unfreeze");
    frames(59);
    EXPECT_EQ(fired, 0);
    // Sixty float additions of 1/60 need not give exactly 1.0, so a plain comparison could fire a
    // frame late.
    frame();  // the sixtieth frame of 1/60 s
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyRestartsThatTimer) {
    auto* n = node("n");
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.5f, "press");
    frames(2, 0.125f);
    n->scheduleOnce([&](float) { fired += 10; }, 0.5f, "press");  // restart
    // This is 0.375 s since the restart but 0.625 s since the first call, so a timer that had not
    // restarted would have fired by now.
    frames(3, 0.125f);
    EXPECT_EQ(fired, 0);
    frame(0.125f);
    EXPECT_EQ(fired, 10);
}

TEST_F(SchedulerTest, TimersPauseWithTheirNodeAndGoAtCleanup) {
    auto* n = node("n");
    n->retain();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0.0f, "tick");
    frame();
    EXPECT_EQ(fired, 1);
    n->pause();
    frames(3);
    EXPECT_EQ(fired, 1);
    n->resume();
    frame();
    EXPECT_EQ(fired, 2);

    // The timer survives this removal but does not fire while n is out of the scene: the count
    // goes from 2 to 3 only with the frame after n is added again.
    n->removeFromParentAndCleanup(false);  // kept, paused
    frame();
    scene->addChild(n);
    frame();
    EXPECT_EQ(fired, 3);
    n->removeFromParent();  // with clean-up
    scene->addChild(n);
    frames(2);
    EXPECT_EQ(fired, 3);
    n->release();
}

TEST_F(SchedulerTest, TimersOfAnyTargetAndUnscheduleAll) {
    eng::Scheduler* scheduler = director()->getScheduler();
    int target = 0;
    int fired = 0;
    // The target here is a plain int, not a node. The delay of 0.3 s is 18 frames, a boundary
    // where rounding could decide, so the checks stand at 17 and 19 frames.
    scheduler->schedule([&](float) { ++fired; }, &target, 0.0f, 0, 0.3f, false, "tap");
    frames(17);
    EXPECT_EQ(fired, 0);
    frames(2);
    EXPECT_EQ(fired, 1);
    scheduler->schedule([&](float) { ++fired; }, &target, 0.0f, false, "loop");
    scheduler->unscheduleAllForTarget(&target);
    frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler->isScheduled("loop", &target));
}

}  // namespace
