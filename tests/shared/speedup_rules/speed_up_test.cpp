// The speed-up's button and price around a job's end, where the menus and
// the server must agree to the millisecond.
#include "shared/speedup_rules/speed_up.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kFinish = 1'000'000;

TEST(SpeedUpRule, TheButtonStaysUntilASecondPastTheEndAndCostsNothingThere) {
    struct Case {
        const char* what;
        int64_t nowMs;
        bool over;
        int price;  // a 300 s job whose table cost is 2
    } cases[] = {
        {"just started", kFinish - 300'000, false, 2},
        {"151 s left", kFinish - 151'000, false, 2},
        {"150 s left, half the job", kFinish - 150'000, false, 1},
        {"half a second left", kFinish - 500, false, 0},
        {"at the end", kFinish, false, 0},
        {"999 ms past the end", kFinish + 999, false, 0},
        {"a second past the end", kFinish + 1000, true, 0},
        {"an hour past the end", kFinish + 3'600'000, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speeduprules::isOver(kFinish, c.nowMs), c.over) << c.what;
        EXPECT_EQ(speeduprules::price(2, 300, kFinish, c.nowMs), c.price) << c.what;
    }
}

TEST(SpeedUpRule, AJobWithoutADurationCostsNothing) {
    EXPECT_EQ(speeduprules::price(5, 0, kFinish, kFinish - 60'000), 0);
}

}  // namespace
