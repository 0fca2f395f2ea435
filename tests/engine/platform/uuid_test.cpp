/*
 * Tests the time-based ids and their base-62 text. An id has two 64-bit halves: the high one
 * carries time and must grow with each draw, and the low one identifies the node and process.
 * Uniqueness therefore rests on the high half, which is checked for fast draws on one thread and
 * for draws from several threads at once.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/uuid.h"

namespace {

TEST(UuidTest, Base62WritesMostSignificantDigitFirstWithoutLeadingZeros) {
    struct Case {
        uint64_t value;
        const char* text;
    };
    // The digits run 0-9, then A-Z, then a-z, so 10 is "A" and 36 is "a". The values around powers
    // of 62 check the carry: 3843 is 61 * 62 + 61, "zz", and 3844 is 62 * 62, "100".
    const Case cases[] = {
        {0, "0"},     {9, "9"},      {10, "A"},
        {36, "a"},    {61, "z"},     {62, "10"},
        {3843, "zz"}, {3844, "100"}, {UINT64_MAX, "LygHa16AHYF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::toBase62(c.value), c.text) << "value " << c.value;
    }
}

TEST(UuidTest, TextJoinsBothHalvesWithADash) {
    EXPECT_EQ((eng::TimeUuid{62, 0}).toBase62Text(), "10-0");
    EXPECT_EQ((eng::TimeUuid{0, UINT64_MAX}).toBase62Text(), "0-LygHa16AHYF");
}

TEST(UuidTest, QuickDrawsAreDistinctWithStrictlyIncreasingHigh) {
    const int count = 100000;
    std::unordered_set<std::string> texts;
    texts.reserve(count);
    uint64_t previousHigh = 0;
    for (int i = 0; i < count; ++i) {
        eng::TimeUuid id = eng::generateTimeUuid();
        // Such a fast loop can draw several ids within one clock tick, so a plain clock reading
        // could repeat; the high half must still move forward.
        ASSERT_GT(id.high, previousHigh) << "draw " << i;
        previousHigh = id.high;
        texts.insert(id.toBase62Text());
    }
    EXPECT_EQ(texts.size(), static_cast<size_t>(count));
}

TEST(UuidTest, DrawsFromManyThreadsNeverCollide) {
    const int threads = 4;
    const int perThread = 10000;
    // The outer vector gets its full size before the threads start, and each thread appends to its
    // own list, so no lock is needed.
    std::vector<std::vector<uint64_t>> highs(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&highs, t] {
            for (int i = 0; i < perThread; ++i) highs[t].push_back(eng::generateTimeUuid().high);
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::set<uint64_t> all;
    for (const auto& list : highs) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(threads * perThread));
}

TEST(UuidTest, LowHalfIsAStableMulticastNodeAndTheProcessId) {
    eng::TimeUuid first = eng::generateTimeUuid();
    eng::TimeUuid second = eng::generateTimeUuid();
    EXPECT_EQ(first.low, second.low);
    // The lowest bit of the node's first octet, the top byte of the low half.
    EXPECT_EQ((first.low >> 56) & 1u, 1u);
    // The low 16 bits carry the process id cut to 16 bits, hence the mask on both sides.
    EXPECT_EQ(first.low & 0xFFFF, static_cast<uint64_t>(getpid()) & 0xFFFF);
}

TEST(UuidTest, HighHalfFollowsTheRealClockEvenUnderATestClock) {
    // The high half counts in units of 100 nanoseconds, ten to a microsecond. The slack of five
    // seconds is thus 50,000,000 ticks.
    const int64_t ticksPerMicro = 10;
    const int64_t slack = 5 * 1000000 * ticksPerMicro;

    int64_t before = eng::Clock::wallMicros() * ticksPerMicro;
    uint64_t high = eng::generateTimeUuid().high;
    int64_t after = eng::Clock::wallMicros() * ticksPerMicro;
    EXPECT_GE(static_cast<int64_t>(high), before - slack);
    EXPECT_LE(static_cast<int64_t>(high), after + slack);

    // With the test clock at 0, an id that followed it would fall far below the earlier real
    // reading. That reading has to be taken before the clock is replaced.
    eng::ManualClock manual(0);
    eng::ScopedClock scope(&manual);
    EXPECT_GE(static_cast<int64_t>(eng::generateTimeUuid().high), before - slack);
}

}  // namespace
