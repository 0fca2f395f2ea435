/*
 * Checks that ServerTimeManager carries the last server time forward by the device time passed
 * since, counted in whole device seconds. A ScopedClock makes the ManualClock the engine's clock
 * for each test, so time moves only when the test moves it.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "game/data/static/server_time_manager.h"

namespace {

constexpr long long kDeviceSeconds = 1000000000;
constexpr unsigned long long kServerMs = 1493791629000ULL;

TEST(ServerTimeManagerTest, BeforeTheServerAnswersItIsTheDeviceTimeInWholeSeconds) {
    eng::ManualClock device(kDeviceSeconds * 1000000 + 750000);
    eng::ScopedClock scope(&device);
    ServerTimeManager clock;
    EXPECT_EQ(clock.getServerTime(), kDeviceSeconds * 1000ULL);
}

TEST(ServerTimeManagerTest, FollowsTheServerAsTheDeviceClockAdvances) {
    eng::ManualClock device(kDeviceSeconds * 1000000 + 750000);
    eng::ScopedClock scope(&device);
    ServerTimeManager clock;
    clock.setServerTime(kServerMs);
    EXPECT_EQ(clock.getServerTime(), kServerMs);
    device.advanceMicros(1500000);
    // The device goes from 0.75 s past a second to 2.25 s past it, so its whole seconds grow by 2
    // and the answer by 2000 ms, not 1500.
    EXPECT_EQ(clock.getServerTime(), kServerMs + 2000) << "the device crossed two second marks";
}

TEST(ServerTimeManagerTest, ADeviceClockHoursWrongReadsTheSameServerTime) {
    eng::ManualClock device;
    eng::ScopedClock scope(&device);
    for (long long wrongBy : {0LL, -5 * 3600LL, 30 * 3600LL}) {
        // The error is set before the server time arrives, so it is in both device readings and
        // cancels out.
        device.setWallSeconds(kDeviceSeconds + wrongBy);
        ServerTimeManager clock;
        clock.setServerTime(kServerMs);
        device.advanceMicros(3000000);
        EXPECT_EQ(clock.getServerTime(), kServerMs + 3000) << wrongBy;
    }
}

}  // namespace
