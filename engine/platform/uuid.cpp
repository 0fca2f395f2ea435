#include "engine/platform/uuid.h"

#include <unistd.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

#include "engine/core/log.h"

namespace eng {

namespace {

const char BASE62_DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// 100-ns ticks from 1582-10-15 (the time-based UUID epoch) to 1970-01-01.
constexpr uint64_t GREGORIAN_TO_UNIX_TICKS = 0x01B21DD213814000ULL;

// The multicast bit is the lowest bit of the node's first octet; setting it
// keeps a random node id from ever equalling a real network card's address.
constexpr uint64_t NODE_MULTICAST_BIT = 1ULL << 40;
constexpr uint64_t NODE_MASK = (1ULL << 48) - 1;

uint64_t systemTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(now)
            .count());
}

// The clock reading inside a version-1 UUID from libuuid, as Unix ticks.
uint64_t libuuidTicks() {
    uuid_t id;
    uuid_generate_time(id);
    uint64_t timeLow = (uint64_t(id[0]) << 24) | (uint64_t(id[1]) << 16) | (uint64_t(id[2]) << 8) |
                       uint64_t(id[3]);
    uint64_t timeMid = (uint64_t(id[4]) << 8) | uint64_t(id[5]);
    uint64_t timeHigh = (uint64_t(id[6] & 0x0F) << 8) | uint64_t(id[7]);
    int version = id[6] >> 4;
    uint64_t gregorian = (timeHigh << 48) | (timeMid << 32) | timeLow;
    if (version != 1 || gregorian < GREGORIAN_TO_UNIX_TICKS) {
        log("UUID: libuuid gave no time-based id (version %d), using the system clock", version);
        return systemTicks();
    }
    return gregorian - GREGORIAN_TO_UNIX_TICKS;
}

uint64_t processNodeId() {
    static const uint64_t node = [] {
        std::random_device device;
        uint64_t bits = (uint64_t(device()) << 32) | uint64_t(device());
        return (bits & NODE_MASK) | NODE_MULTICAST_BIT;
    }();
    return node;
}

std::mutex& tickMutex() {
    static std::mutex mutex;
    return mutex;
}

uint64_t lastTicks = 0;

}  // namespace

std::string toBase62(uint64_t value) {
    if (value == 0) return "0";
    std::string digits;
    while (value > 0) {
        digits += BASE62_DIGITS[value % 62];
        value /= 62;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string TimeUuid::toBase62Text() const { return toBase62(high) + "-" + toBase62(low); }

TimeUuid generateTimeUuid() {
    TimeUuid id;
    {
        std::lock_guard<std::mutex> lock(tickMutex());
        lastTicks = std::max(libuuidTicks(), lastTicks + 1);
        id.high = lastTicks;
    }
    // Read at every call rather than once: a forked child keeps the node id
    // and the last tick, and only its process id tells its ids apart.
    id.low = (processNodeId() << 16) | (uint64_t(getpid()) & 0xFFFF);
    return id;
}

}  // namespace eng
