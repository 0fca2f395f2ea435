// A token bucket per player: each command takes a token, tokens come back at
// a steady rate up to the burst, and a command that finds none is refused. It
// keeps one player from storing and relaying commands as fast as the broker
// delivers them, while the pauses of a person playing refill the bucket.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace farmsrv {

struct CommandRate {
    // Far above what a person sends (the client sends one queued command at a
    // time, and chat is typed), and the burst covers a run of taps.
    int perMinute = 120;
    int burst = 60;
};

enum class RateVerdict {
    Taken,
    // The first refusal since the key's last taken token, worth a log line;
    // the rest of a flood are refused quietly.
    FirstRefusal,
    Refused,
};

// Not thread-safe: the responder takes its tokens under the server's lock.
class RateLimiter {
public:
    explicit RateLimiter(const CommandRate& rate = CommandRate{});

    // One token of the key's bucket at `nowMs` on a steady clock; a key not
    // seen before starts with a full bucket.
    RateVerdict take(const std::string& key, int64_t nowMs);

private:
    struct Bucket {
        double tokens = 0;
        int64_t atMs = 0;
        bool refusing = false;
    };
    double refilled(const Bucket& b, int64_t nowMs) const;
    // A full bucket is the same as none, so those are dropped now and then to
    // keep the table to the players who sent commands lately.
    void dropFullBuckets(int64_t nowMs);

    double perMs_;
    double burst_;
    std::unordered_map<std::string, Bucket> buckets_;
    int takesSinceSweep_ = 0;
};

}  // namespace farmsrv
