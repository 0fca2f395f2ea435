// Finishing a running job (a crop, an animal's product, a machine's job, a
// construction) at once for diamonds. The game's menus show the speed-up
// button and its price by these rules, and the server charges and refuses
// an "instant-finish" or "instant-construct" by the same ones, so both agree
// on the price to the diamond and on when the button is gone.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace speeduprules {

// Whole seconds left, truncated toward zero: a job less than a second past
// its end still reads 0 and keeps its button.
constexpr int64_t secondsLeft(int64_t finishMs, int64_t nowMs) { return (finishMs - nowMs) / 1000; }

// More than a second past its end: the button no longer shows, so there is
// nothing left to finish.
constexpr bool isOver(int64_t finishMs, int64_t nowMs) { return secondsLeft(finishMs, nowMs) < 0; }

// The diamonds finishing it now costs: the price table's cost for the
// job's whole duration, times the share of it left, rounded up, in single
// precision as the game has always computed it; 0 without a duration.
inline int price(int cost, int durationSeconds, int64_t finishMs, int64_t nowMs) {
    if (durationSeconds <= 0) return 0;
    const auto remaining = static_cast<float>(std::max<int64_t>(0, secondsLeft(finishMs, nowMs)));
    return static_cast<int>(
        std::ceil(static_cast<float>(cost) * (remaining / static_cast<float>(durationSeconds))));
}

}  // namespace speeduprules
