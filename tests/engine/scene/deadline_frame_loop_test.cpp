/*
 * Checks a loop that runs host frames until a condition holds or its time is up. Elapsed time
 * comes from the engine clock, which a test can replace, while game time is counted at a sixtieth
 * of a second per frame.
 */
#include "engine/scene/deadline_frame_loop.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/scene/application.h"
#include "engine/scene/headless_host.h"
#include "tests/engine/scene/scene_fixture.h"

namespace {

class IdleApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DeadlineFrameLoopTest : public farmtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The director's count runs on across tests, so framesRun works with the difference from
        // here.
        _framesBefore = director()->getTotalFrames();
    }
    unsigned long framesRun() const { return director()->getTotalFrames() - _framesBefore; }

    IdleApp app;
    eng::HeadlessHost host{&app};

private:
    unsigned long _framesBefore = 0;
};

TEST_F(DeadlineFrameLoopTest, RunsPacedFramesUntilDoneAndCountsTheirGameTime) {
    // Ten seconds are far more than the five frames below need, so the deadline plays no part
    // here.
    eng::DeadlineFrameLoop loop(&host, 10.0);
    EXPECT_TRUE(loop.runUntil([] { return true; }));
    EXPECT_EQ(framesRun(), 0u) << "done is asked before the first frame";

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(loop.runUntil([this] { return framesRun() == 5; }));
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(framesRun(), 5u);
    EXPECT_NEAR(loop.gameSeconds(), 5.0 / 60.0, 1e-6);
    // At the wall clock's pace, so a server's answers have time to arrive.
    EXPECT_GE(wallSeconds, 5.0 / 60.0);
}

TEST_F(DeadlineFrameLoopTest, StopsAtTheDeadlineAndRunsNoFrameAfterIt) {
    eng::ManualClock clock;
    // Installed before the loop is made, so that its deadline is measured on the manual clock from
    // the start.
    eng::ScopedClock installed(&clock);
    eng::DeadlineFrameLoop loop(&host, 1.0);
    // A quarter of a second passes at every question: frames at 0.25, 0.5,
    // 0.75 and exactly 1.0 s still run, the one after does not.
    EXPECT_FALSE(loop.runUntil([&] {
        clock.advanceMicros(250000);
        return false;
    }));
    EXPECT_EQ(framesRun(), 4u);
    // Once the time is up, a single step is refused as well and the frame count stays at four.
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(framesRun(), 4u);
    EXPECT_NEAR(loop.gameSeconds(), 4.0 / 60.0, 1e-6);
}

// The limit itself still counts as in time: at exactly 500000 microseconds it has not passed, one
// microsecond later it has.
TEST(DeadlineTest, PassesOnlyOnceItsSecondsHaveGone) {
    eng::ManualClock clock;
    eng::ScopedClock installed(&clock);
    const eng::Deadline deadline(0.5);
    clock.advanceMicros(500000);
    EXPECT_FALSE(deadline.hasPassed());
    clock.advanceMicros(1);
    EXPECT_TRUE(deadline.hasPassed());
}

}  // namespace
