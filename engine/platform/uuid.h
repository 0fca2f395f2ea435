#pragma once

#include <cstdint>
#include <string>

namespace eng {

// A time-based 128-bit id. Game ids built from it reach the server and other
// players, so it must be unique across devices and never reveal the device.
//
// high: 100-ns ticks since the Unix epoch, strictly increasing within the
//       process (ids drawn within one tick, or after the clock stepped back,
//       take the next free tick).
// low:  a random 48-bit node id with the multicast bit set, chosen once per
//       process (never the hardware address), in the upper 48 bits; the low
//       16 bits of the process id in the lower 16.
struct TimeUuid {
    uint64_t high = 0;
    uint64_t low = 0;

    // base62(high) + "-" + base62(low).
    std::string toBase62Text() const;
};

// Digits "0-9A-Za-z" (digit value = index), most significant first, no
// leading zeros; 0 is "0".
std::string toBase62(uint64_t value);

// Thread-safe. The clock is always the device's real clock as libuuid reads
// it, never the injectable eng::Clock: a test clock set to a fixed time would
// reissue ids that an earlier run already handed out.
TimeUuid generateTimeUuid();

}  // namespace eng
