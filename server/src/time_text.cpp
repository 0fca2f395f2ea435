/*
 * Converts between instants, counted in milliseconds since 1970 UTC, and calendar text or day
 * numbers in the server zone. Every conversion shifts by the fixed zone offset and then works with
 * whole days and seconds, rounding downward so that instants before 1970 land on the right date.
 * The functions keep no state.
 */
#include "server/src/time_text.h"

#include <chrono>
#include <cstdio>

namespace farmsrv {
namespace {

constexpr int64_t kMsPerDay = 86400LL * 1000;

// Civil-calendar conversions on the proleptic Gregorian calendar, valid for any
// 64-bit day count; they avoid the platform's time zone and 32-bit time_t limits.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts years from March, which puts the leap day at the very end of a year. January and
    // February therefore belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March. For May the month index is 2, and (153 * 2 + 2) / 5 = 61, the 31 days of
    // March plus the 30 of April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The subtraction makes 1970-01-01 day 0: that date gives era 4 and doe 135080, and 4 * 146097
    // + 135080 = 719468.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 gives 1459 / 365 = 3, still the
    // leap year it ends, where a plain division would give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Rounds toward minus infinity, while `/` rounds toward zero: -1 over 1000 gives -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Does not check the length; the caller must know that `pos + count` lies within the text.
bool readDigits(const std::string& text, size_t pos, size_t count, int64_t& out) {
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool isLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string toServerTimeText(int64_t ms) {
    // Milliseconds are dropped downward, so -1 becomes "1970-01-01 07:59:59".
    const int64_t local = floorDiv(ms, 1000) * 1000 + kServerZoneOffsetMs;
    const int64_t days = floorDiv(local, kMsPerDay);
    const int64_t secondOfDay = (local - days * kMsPerDay) / 1000;
    int64_t y = 0;
    int64_t m = 0;
    int64_t d = 0;
    civilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                  static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                  static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    return buf;
}

std::optional<int64_t> parseServerTimeText(const std::string& text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int64_t y, mo, d, h, mi, s;
    if (!readDigits(text, 0, 4, y) || !readDigits(text, 5, 2, mo) || !readDigits(text, 8, 2, d) ||
        !readDigits(text, 11, 2, h) || !readDigits(text, 14, 2, mi) ||
        !readDigits(text, 17, 2, s)) {
        return std::nullopt;
    }
    static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the table below. The digits carry no sign, so
    // hours, minutes and seconds need only an upper bound.
    if (mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const int64_t monthDays = kDaysInMonth[mo - 1] + (mo == 2 && isLeapYear(y) ? 1 : 0);
    if (d < 1 || d > monthDays) {
        return std::nullopt;
    }
    // Reads the fields as if they were UTC, then takes the zone offset off: "1970-01-01 00:00:00"
    // gives -28800000.
    const int64_t seconds = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return seconds * 1000 - kServerZoneOffsetMs;
}

// The day changes at 16:00 UTC: 57600000 ms plus the offset is exactly 86400000, which is day 1.
int64_t serverDayNumber(int64_t ms) { return floorDiv(ms + kServerZoneOffsetMs, kMsPerDay); }

}  // namespace farmsrv
