// The token bucket behind the command rate, on a clock the test moves.
#include "server/src/rate_limiter.h"

#include <gtest/gtest.h>

#include <string>

namespace farmsrv {
namespace {

// 60 a minute: a token a second, three at once.
const CommandRate kRate{60, 3};

TEST(RateLimiter, ABurstEmptiesTheBucketAndTokensComeBackAtTheRate) {
    RateLimiter limiter(kRate);
    struct Step {
        int64_t atMs;
        RateVerdict verdict;
    };
    const Step steps[] = {
        {0, RateVerdict::Taken},
        {0, RateVerdict::Taken},
        {0, RateVerdict::Taken},
        {0, RateVerdict::FirstRefusal},
        {10, RateVerdict::Refused},
        {999, RateVerdict::Refused},
        // One token a second, never more than the burst.
        {1000, RateVerdict::Taken},
        {1500, RateVerdict::FirstRefusal},
        {2000, RateVerdict::Taken},
        {60000, RateVerdict::Taken},
        {60000, RateVerdict::Taken},
        {60000, RateVerdict::Taken},
        {60000, RateVerdict::FirstRefusal},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(limiter.take("flooder", s.atMs), s.verdict) << "at " << s.atMs << " ms";
    }
}

TEST(RateLimiter, EachKeyHasItsOwnBucketAndAnEmptyOneOutlastsTheTidying) {
    RateLimiter limiter(kRate);
    for (int i = 0; i < 3; ++i) {
        limiter.take("flooder", 0);
    }
    EXPECT_EQ(limiter.take("player", 0), RateVerdict::Taken);
    // Many other players later, the full buckets are dropped, the flooder's is not.
    for (int i = 0; i < 10000; ++i) {
        limiter.take("player-" + std::to_string(i), 500);
    }
    EXPECT_EQ(limiter.take("flooder", 500), RateVerdict::FirstRefusal);
}

}  // namespace
}  // namespace farmsrv
