/*
 * Checks the conversion between milliseconds since 1970 and the server's "YYYY-MM-DD hh:mm:ss"
 * text, which runs eight hours ahead of UTC. The tests go both ways through the two converters,
 * then down to the parts below them: the leap year rule, the calendar sum and the text helpers.
 * Malformed text must give 0 and a log line.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "game/data/static/time_util.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kServerZone = 8;

TEST(TimeUtilTest, TheEpochIsEightInTheMorningOnTheServer) {
    EXPECT_EQ(TimeUtil::converTimeToServerTimestamp(0, kServerZone), "1970-01-01 08:00:00");
    EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS("1970-01-01 08:00:00", kServerZone), 0);
    EXPECT_EQ(
        TimeUtil::convertServerTimestampToMilliS(std::string("1970-01-01 08:00:00"), kServerZone),
        0);
}

TEST(TimeUtilTest, MillisecondsRoundTripToTheWholeSecond) {
    const long long cases[] = {
        999,              // still the epoch's second
        1493791629123,    // 2017-05-03, a typical server time
        2147483647000,    // the last second a 32-bit clock holds
        2147483648999,    // one past it
        4102444799999,    // 2099-12-31 23:59:59 UTC
        253402271999000,  // the last second with a four-digit server year
    };
    for (long long ms : cases) {
        const std::string text = TimeUtil::converTimeToServerTimestamp(ms, kServerZone);
        // The text has no milliseconds, so the way back gives the whole second: 999 becomes 0 and
        // 1493791629123 becomes 1493791629000.
        EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS(text, kServerZone), ms / 1000 * 1000)
            << text;
    }
    EXPECT_EQ(TimeUtil::converTimeToServerTimestamp(1493791629123, kServerZone),
              "2017-05-03 14:07:09");
    EXPECT_EQ(TimeUtil::converTimeToServerTimestamp(2147483648000, kServerZone),
              "2038-01-19 11:14:08");
    EXPECT_EQ(TimeUtil::converTimeToServerTimestamp(253402271999000, kServerZone),
              "9999-12-31 23:59:59");
}

TEST(TimeUtilTest, LeapYearsFollowTheGregorianRule) {
    const struct {
        unsigned year;
        int leap;
    } cases[] = {{1900, 0}, {1970, 0}, {2000, 1}, {2016, 1}, {2017, 0}, {2100, 0}, {2400, 1}};
    // is_leap takes years counted from 1900, as tm_year does, so 2016 is passed as 116.
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::is_leap(c.year - 1900), c.leap) << c.year;

    // February 29 exists in 2016, and the day after it is March 1.
    const long long feb29 = TimeUtil::convertServerTimestampToMilliS("2016-02-29 08:00:00", 8);
    // 08:00 on the server is midnight UTC, so this is a whole number of days.
    EXPECT_EQ(feb29, 1456704000000LL);
    EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS("2016-03-01 08:00:00", 8) - feb29,
              86400000LL);
    EXPECT_EQ(TimeUtil::converTimeToServerTimestamp(feb29, 8), "2016-02-29 08:00:00");
}

TEST(TimeUtilTest, OwnTimegmAgreesWithTheCalendarIncludingAfter2038) {
    for (int year : {1970, 1999, 2000, 2024, 2038, 2039, 2100, 2400}) {
        for (int month : {0, 1, 2, 11}) {
            std::tm time{};
            time.tm_year = year - 1900;
            time.tm_mon = month;
            // Day 28 exists in each month, so no date here has to be carried over into the next
            // month.
            time.tm_mday = 28;
            time.tm_hour = 23;
            time.tm_min = 59;
            time.tm_sec = 58;
            // The system's timegm may rewrite the struct it is given, so each function gets its
            // own.
            std::tm copy = time;
            EXPECT_EQ(TimeUtil::timegm(&time), static_cast<long long>(::timegm(&copy)))
                << year << "-" << month + 1;
        }
    }
    std::tm before{};
    // 1960-01-02: the year adds nothing and the second day of January adds one day, 86400 seconds.
    before.tm_year = 60;
    before.tm_mday = 2;
    EXPECT_EQ(TimeUtil::timegm(&before), 86400) << "years before 1970 add nothing";
}

TEST(TimeUtilTest, ShortPiecesReadLikeTheirPaddedForms) {
    // 2017-05-03 01:02:03 on the server is 2017-05-02 17:02:03 UTC.
    EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS("2017-5-3 1:2:3", 8), 1493744523000LL);
    EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS("2017-05-03 01:02:03", 8), 1493744523000LL);
}

TEST(TimeUtilTest, MalformedTimestampsGiveZeroAndAreLogged) {
    const char* cases[] = {
        "",
        "2017-05-03",                        // no blank
        "2017-05-03T14:07:09",               // no blank either
        "2017/05/03 14:07:09",               // no dashes
        "2017-05-03 14-07-09",               // no colons
        "20170-05-03 14:07:09",              // year too long
        "2017-005-03 14:07:09",              // month too long
        "2017-05-03 14:07:090",              // second too long
        "2017-05-03 14:07:09.123456789012",  // time half too long
        "2017-05-0300000000000000000000000 14:07:09",
    };
    for (const char* text : cases) {
        // A new capture for each text, so a line logged for an earlier one does not count here.
        // The log matters because 0 is also the correct result for 1970-01-01 08:00:00.
        farmtest::LogCapture log;
        EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS(text, 8), 0) << text;
        EXPECT_TRUE(log.contains("Malformed server timestamp")) << text;
    }
    farmtest::LogCapture log;
    EXPECT_EQ(TimeUtil::convertServerTimestampToMilliS(static_cast<const char*>(nullptr), 8), 0);
    EXPECT_TRUE(log.contains("Malformed server timestamp"));
}

TEST(TimeUtilTest, TextHelpersStayInsideTheirStrings) {
    std::string piece = "unchanged";
    // Both ends are included: positions 5 to 6 of "2017-05-03" are "05". Without an end the copy
    // runs to the end of the text, and an end past it is cut back.
    TimeUtil::copy(piece, "2017-05-03", 5, 6);
    EXPECT_EQ(piece, "05");
    TimeUtil::copy(piece, "2017-05-03", 8);
    EXPECT_EQ(piece, "03");
    TimeUtil::copy(piece, "abc", 2, 40);
    EXPECT_EQ(piece, "c");
    TimeUtil::copy(piece, "abc", 5);
    EXPECT_EQ(piece, "");
    EXPECT_EQ(TimeUtil::getCharIndex("2017-05-03", '-'), 4);
    // The search starts at 5, but the index found still counts from the start of the text.
    EXPECT_EQ(TimeUtil::getCharIndex("2017-05-03", 5, '-'), 7);
    EXPECT_EQ(TimeUtil::getCharIndex("2017-05-03", 8, '-'), -1);
    EXPECT_EQ(TimeUtil::getCharIndex("abc", 99, 'a'), -1);
}

}  // namespace
