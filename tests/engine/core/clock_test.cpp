/*
 * Checks that a manual clock can stand in for the system clock within a scope.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace {

TEST(ClockTest, ManualClockReplacesTheSystemClockAndRetriesFailedReads) {
    eng::ManualClock manual(1500000);
    eng::ScopedClock scope(&manual);
    // Whole seconds only: 1.5 s reads as 1.
    EXPECT_EQ(eng::Clock::wallSeconds(), 1);
    manual.advanceMicros(2500000);
    EXPECT_EQ(eng::Clock::wallMicros(), 4000000);
    // Monotonic time counts only the advance, not the starting wall time.
    EXPECT_EQ(manual.monotonicMicros(), 2500000);
    manual.failNextReads(2);
    EXPECT_EQ(eng::Clock::wallMicros(), 4000000);
}

TEST(ClockTest, SystemClockIsRestoredAfterScope) {
    {
        eng::ManualClock manual(0);
        eng::ScopedClock scope(&manual);
        EXPECT_EQ(eng::Clock::wallSeconds(), 0);
    }
    EXPECT_GT(eng::Clock::wallSeconds(), 1700000000);
}

}  // namespace
