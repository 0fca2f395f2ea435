/*
 * Keeps one token bucket per key, refilled from the elapsed time when the key is next used, so no
 * timer is needed; full buckets are swept out during takes.
 */
#include "server/src/rate_limiter.h"

#include <algorithm>

namespace farmsrv {
namespace {

constexpr int kTakesPerSweep = 4096;

}  // namespace

// At 120 a minute perMs_ is 0.002, one token per 500 ms. A burst below 1 is raised to 1, since
// otherwise no take could succeed.
RateLimiter::RateLimiter(const CommandRate& rate)
    : perMs_(std::max(rate.perMinute, 0) / 60000.0), burst_(std::max(rate.burst, 1)) {}

double RateLimiter::refilled(const Bucket& b, int64_t nowMs) const {
    const int64_t elapsed = std::max<int64_t>(nowMs - b.atMs, 0);
    return std::min(burst_, b.tokens + static_cast<double>(elapsed) * perMs_);
}

RateVerdict RateLimiter::take(const std::string& key, int64_t nowMs) {
    if (++takesSinceSweep_ >= kTakesPerSweep) {
        // Must come before the reference below is taken, as erasing that bucket would leave it
        // dangling.
        dropFullBuckets(nowMs);
    }
    Bucket& b = buckets_.try_emplace(key, Bucket{burst_, nowMs, false}).first->second;
    b.tokens = refilled(b, nowMs);
    b.atMs = nowMs;
    if (b.tokens >= 1) {
        b.tokens -= 1;
        b.refusing = false;
        return RateVerdict::Taken;
    }
    const bool first = !b.refusing;
    b.refusing = true;
    return first ? RateVerdict::FirstRefusal : RateVerdict::Refused;
}

void RateLimiter::dropFullBuckets(int64_t nowMs) {
    takesSinceSweep_ = 0;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        it = refilled(it->second, nowMs) >= burst_ ? buckets_.erase(it) : std::next(it);
    }
}

}  // namespace farmsrv
