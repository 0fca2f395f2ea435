#pragma once

#include <ctime>
#include <string>

// Conversion between server milliseconds and the server's timestamp text
// "%Y-%m-%d %X" (e.g. 2017-05-03 14:07:09). The server writes its texts in a
// zone eight hours ahead of UTC, so every caller passes hours = 8. All
// arithmetic is 64-bit, so instants after 2038 convert like earlier ones.
class TimeUtil {
public:
    // The longest pieces a timestamp text may have; a longer piece marks the
    // text as malformed.
    static constexpr int kMaxHalfLength = 24;
    static constexpr int kMaxYearDigits = 4;
    static constexpr int kMaxFieldDigits = 2;

    // The text of the instant ms (whole seconds, rounded toward zero) shifted
    // by the given hours; "" when the instant cannot be broken down.
    static std::string converTimeToServerTimestamp(long long ms, int hours);

    // The inverse: (seconds of the text read as UTC - hours x 3600) x 1000.
    // A text that is not year-month-day, a blank, hours:minutes:seconds with
    // pieces of the sizes above gives 0 and is logged.
    static long long convertServerTimestampToMilliS(const char* text, int hours);
    static long long convertServerTimestampToMilliS(const std::string& text, int hours);

    // Seconds since 1970-01-01 of a broken-down UTC time. Fields are taken as
    // they stand (no normalisation); years before 1970 add nothing.
    static long long timegm(const std::tm* time);
    // 1 for a Gregorian leap year, else 0.
    static int is_leap(unsigned yearsSince1900);

    // dst = src[start..last], both ends included, clipped to src; empty when
    // the range holds nothing.
    static void copy(std::string& dst, const std::string& src, int start, int last);
    // dst = src from start to its end.
    static void copy(std::string& dst, const std::string& src, int start);
    // Index of the first ch (at or after from); -1 when there is none.
    static int getCharIndex(const std::string& text, char ch);
    static int getCharIndex(const std::string& text, int from, char ch);
};
