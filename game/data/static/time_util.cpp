/*
 * Turns milliseconds since 1970 into the date-and-time text of a zone some hours away from UTC,
 * and such a text back. Going out, the instant is shifted, split into a day count and the seconds
 * within the day, and the day count becomes a date. Coming in, parseTimestamp cuts the text at its
 * blank, dashes and colons into a std::tm, timegm counts its seconds, and the shift is taken off
 * again. No state is kept between calls, and the system's own time zone plays no part.
 */
#include "game/data/static/time_util.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "game/data/static/json_access.h"

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(long long year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Leap years among 1 .. year - 1.
long long leapYearsBefore(long long year) {
    const long long y = year - 1;
    return y / 4 - y / 100 + y / 400;
}

// The civil date (proleptic Gregorian) of a day count from 1970-01-01,
// by the usual era arithmetic over 400-year cycles.
void civilFromDays(long long days, long long* year, unsigned* month, unsigned* day) {
    // Moves day 0 to 1 March of year 0, so that a leap day comes last in its year. 1970-01-01 (0)
    // gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and mp 10, hence day 1, month 1
    // and year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Division rounds toward zero; the subtraction puts days before the origin into era -1 and
    // below, which keeps dayOfEra within 0..146096.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    *day = dayOfYear - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<long long>(yearOfEra) + era * 400 + (*month <= 2);
}

// Rounds down for negative values too: second -1 belongs to day -1 and leaves 86399 seconds within
// it, which prints as 23:59:59.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A piece of a timestamp read as its leading digits, or false when it is
// longer than allowed.
bool readPiece(const std::string& piece, int maxDigits, int* out) {
    // The length is the only ground for refusal here; the value itself is not compared with a
    // calendar range.
    if (static_cast<int>(piece.size()) > maxDigits) return false;
    *out = JsonAccess::clampToInt(JsonAccess::parseDecimalInt64(piece.c_str()));
    return true;
}

// Splits text at the first and second sep into three pieces.
bool splitThree(const std::string& text, char sep, std::string* a, std::string* b, std::string* c) {
    int first = TimeUtil::getCharIndex(text, sep);
    if (first < 0) return false;
    int second = TimeUtil::getCharIndex(text, first + 1, sep);
    if (second < 0) return false;
    TimeUtil::copy(*a, text, 0, first - 1);
    TimeUtil::copy(*b, text, first + 1, second - 1);
    // Further separators stay in the last piece: 2017-05-03-1 leaves "03-1", which readPiece then
    // refuses as too long.
    TimeUtil::copy(*c, text, second + 1);
    return true;
}

bool parseTimestamp(const std::string& text, std::tm* time) {
    int blank = TimeUtil::getCharIndex(text, ' ');
    if (blank < 0) return false;
    std::string date, clock;
    TimeUtil::copy(date, text, 0, blank - 1);
    TimeUtil::copy(clock, text, blank + 1);
    if (static_cast<int>(date.size()) > TimeUtil::kMaxHalfLength ||
        static_cast<int>(clock.size()) > TimeUtil::kMaxHalfLength) {
        return false;
    }
    std::string year, month, day, hour, minute, second;
    if (!splitThree(date, '-', &year, &month, &day)) return false;
    if (!splitThree(clock, ':', &hour, &minute, &second)) return false;
    int y, mo, d, h, mi, s;
    if (!readPiece(year, TimeUtil::kMaxYearDigits, &y) ||
        !readPiece(month, TimeUtil::kMaxFieldDigits, &mo) ||
        !readPiece(day, TimeUtil::kMaxFieldDigits, &d) ||
        !readPiece(hour, TimeUtil::kMaxFieldDigits, &h) ||
        !readPiece(minute, TimeUtil::kMaxFieldDigits, &mi) ||
        !readPiece(second, TimeUtil::kMaxFieldDigits, &s)) {
        return false;
    }
    *time = std::tm{};
    time->tm_sec = s;
    time->tm_min = mi;
    time->tm_hour = h;
    time->tm_mday = d;
    // std::tm counts months from 0 and years from 1900, so 2017-05 is stored as 4 and 117.
    time->tm_mon = mo - 1;
    time->tm_year = y - 1900;
    return true;
}

}  // namespace

std::string TimeUtil::converTimeToServerTimestamp(long long ms, int hours) {
    const long long seconds = ms / 1000 + static_cast<long long>(hours) * 3600;
    const long long days = floorDiv(seconds, kSecondsPerDay);
    const long long inDay = seconds - days * kSecondsPerDay;
    long long year;
    unsigned month, day;
    civilFromDays(days, &year, &month, &day);
    char text[80];
    std::snprintf(text, sizeof text, "%lld-%02u-%02u %02lld:%02lld:%02lld", year, month, day,
                  inDay / 3600, inDay / 60 % 60, inDay % 60);
    return text;
}

long long TimeUtil::convertServerTimestampToMilliS(const char* text, int hours) {
    return convertServerTimestampToMilliS(std::string(text ? text : ""), hours);
}

long long TimeUtil::convertServerTimestampToMilliS(const std::string& text, int hours) {
    std::tm time;
    if (!parseTimestamp(text, &time)) {
        // Logs at most 49 characters: two halves of the greatest length and the blank between
        // them.
        eng::log("Malformed server timestamp \"%.*s\"", 2 * kMaxHalfLength + 1, text.c_str());
        return 0;
    }
    // 2017-05-03 14:07:09 with hours = 8 gives 1493820429 - 28800 = 1493791629 seconds, times
    // 1000.
    return (timegm(&time) - static_cast<long long>(hours) * 3600) * 1000;
}

long long TimeUtil::timegm(const std::tm* time) {
    const long long year = 1900LL + time->tm_year;
    long long days = 0;
    if (year > 1970) {
        // The sum of 365s and 366s over the years since 1970, in closed form.
        days = 365 * (year - 1970) + leapYearsBefore(year) - leapYearsBefore(1970);
    }
    const bool leap = isLeapYear(year);
    // The bound of 12 keeps a month such as 99 inside the table; a month of 0 arrives as -1 and
    // adds no days.
    for (int m = 0; m < time->tm_mon && m < 12; ++m) {
        days += kMonthDays[m] + (m == 1 && leap ? 1 : 0);
    }
    days += time->tm_mday - 1;
    return days * kSecondsPerDay + time->tm_hour * 3600LL + time->tm_min * 60LL + time->tm_sec;
}

int TimeUtil::is_leap(unsigned yearsSince1900) {
    return isLeapYear(1900LL + yearsSince1900) ? 1 : 0;
}

void TimeUtil::copy(std::string& dst, const std::string& src, int start, int last) {
    const int size = static_cast<int>(src.size());
    if (start < 0) start = 0;
    if (last >= size) last = size - 1;
    // An empty src ends here as well, since last becomes -1. Without this exit, assign would throw
    // for a start beyond the end.
    if (start > last) {
        dst.clear();
        return;
    }
    dst.assign(src, start, last - start + 1);
}

void TimeUtil::copy(std::string& dst, const std::string& src, int start) {
    copy(dst, src, start, static_cast<int>(src.size()) - 1);
}

int TimeUtil::getCharIndex(const std::string& text, char ch) { return getCharIndex(text, 0, ch); }

int TimeUtil::getCharIndex(const std::string& text, int from, char ch) {
    // A negative from would become a huge unsigned position, where find sees nothing.
    if (from < 0) from = 0;
    std::string::size_type at = text.find(ch, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}
