#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/director.h"
#include "engine/window/window_host.h"
#include "tests/engine/window/window_fixture.h"

namespace farmtest {
namespace {

using WindowFrameClockTest = WindowTest;

// A program that runs one frame per call and does its own work in between
// (farm_game polls keys and the scene) must see that time in dt: otherwise
// its game clock, and every timed animation with it, falls behind the wall.
TEST_F(WindowFrameClockTest, TimeBetweenOneFrameRunsCountsInTheNextDt) {
    ASSERT_EQ(host()->run(1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    ASSERT_EQ(host()->run(1), 1);
    EXPECT_GE(director()->getDeltaTime(), 0.08f);
    EXPECT_LT(director()->getDeltaTime(), 1.0f);
}

}  // namespace
}  // namespace farmtest
