#pragma once

#include <cstdint>
#include <string>

#include "game/objects/actions/action_result.h"

class ProductionData;

namespace player_actions {

// Where a running job stands at a moment: one rule for the fields, the
// animals, the machines and the constructions, the same rule the server
// prices an "instant-finish" by.
struct JobCountdown {
    // Whole seconds left, never below 0.
    int64_t remainingSeconds = 0;
    // More than a second past its end: the speed-up no longer shows.
    bool over = false;
    // 0 at the start, 1 at the end; 0 for a job without a duration.
    float progress = 0.0f;
    // The diamonds finishing it now costs; 0 without a duration.
    int price = 0;
};

// durationSeconds is the item's static duration, which the price table is
// keyed by; times are milliseconds.
JobCountdown countdownOf(int durationSeconds, int64_t finishMs, int64_t nowMs);

// The job finished at once for its price in diamonds: the diamonds spent,
// its finish time moved to now, written as "instant-finish" (not in the
// offline demo); the diamonds spent into *spent when given. Refused,
// changing nothing, without a job or when the player has fewer diamonds
// than the price.
ActionResult finishJobNow(ProductionData* job, const std::string& worldObjectId,
                          int* spent = nullptr);

}  // namespace player_actions
