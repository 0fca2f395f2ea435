// The server clock and the server's timestamp text "%Y-%m-%d %H:%M:%S", which
// is written in the server zone, eight hours ahead of UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace farmsrv {

constexpr int64_t kServerZoneOffsetMs = 8LL * 3600 * 1000;

int64_t wallClockMs();

// Text of the instant `ms` in the server zone, e.g. 0 -> "1970-01-01 08:00:00".
std::string toServerTimeText(int64_t ms);

// The inverse. Only the exact form "YYYY-MM-DD HH:MM:SS" with fields in range is accepted.
std::optional<int64_t> parseServerTimeText(const std::string& text);

// Days since 1970-01-01 of the server-zone calendar date holding `ms`.
int64_t serverDayNumber(int64_t ms);

}  // namespace farmsrv
