/*
 * Checks how JsonAccess reads members out of rapidjson objects: number conversion, member lookup,
 * and what happens when a member is missing or of another kind. The get functions answer a default
 * and log a line for a missing member; the opt functions answer the caller's fallback and stay
 * silent when it is absent, but still log one of the wrong kind. LogCapture is created after
 * parsing and just before the reads, so the counts belong to the reads alone.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/static/json_access.h"
#include "tests/support/log_capture.h"

namespace {

// EXPECT and not ASSERT, because gtest's ASSERT returns without a value and cannot be used in a
// function that returns one. A text that does not parse is reported and its document is returned
// all the same.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

TEST(JsonAccessTest, NumbersAreReadFromJsonNumbersAndDecimalTextAlike) {
    // Text is read as leading blanks, an optional sign and digits up to the first other character,
    // so "12abc" gives 12 and "3.9" gives 3; with no digits the answer is 0. Values outside the
    // range stop at the nearer limit: 9223372036854775808 is one too many and gives INT64_MAX,
    // while the same digits with a minus are exactly INT64_MIN. Leading zeros must not count
    // towards the length that decides on overflow.
    const struct {
        const char* member;
        int64_t expected;
    } cases[] = {
        {"42", 42},
        {"\"42\"", 42},
        {"\"  -7\"", -7},
        {"\"+5\"", 5},
        {"\"12abc\"", 12},
        {"\"3.9\"", 3},
        {"3.9", 3},
        {"-3.9", -3},
        {"\"\"", 0},
        {"\"abc\"", 0},
        {"\"9223372036854775807\"", INT64_MAX},
        {"\"9223372036854775808\"", INT64_MAX},
        {"\"-9223372036854775808\"", INT64_MIN},
        {"\"-9223372036854775809\"", INT64_MIN},
        {"\"-922337203685477580\"", -922337203685477580LL},
        {"\"99999999999999999999\"", INT64_MAX},
        {"\"999999999999999999\"", 999999999999999999LL},
        {"\"-1000000000000000000\"", -1000000000000000000LL},
        {"\"0000000000000000000000042\"", 42},
        {"\"-99999999999999999999\"", INT64_MIN},
        {"18446744073709551615", INT64_MAX},
        {"1e300", INT64_MAX},
    };
    for (const auto& c : cases) {
        rapidjson::Document document = parse(std::string("{\"n\":") + c.member + "}");
        farmtest::LogCapture log;
        EXPECT_EQ(JsonAccess::getInt64(document, "n"), c.expected) << c.member;
        // Text is an accepted kind for a number even when it holds none, so "abc" gives 0 without
        // a log line.
        EXPECT_TRUE(log.lines().empty()) << c.member;
    }
    rapidjson::Document big = parse("{\"n\":\"99999999999\",\"m\":-99999999999}");
    // 99999999999 fits in 64 bits but not in an int. The value has to stop at the int limit; a
    // plain narrowing would keep only the low bits and give an unrelated number.
    EXPECT_EQ(JsonAccess::getInt(big, "n"), INT_MAX);
    EXPECT_EQ(JsonAccess::getInt(big, "m"), INT_MIN);
    rapidjson::Document decimal = parse("{\"a\":\"0.25\",\"b\":1.5,\"c\":\"x\"}");
    EXPECT_DOUBLE_EQ(JsonAccess::getDouble(decimal, "a"), 0.25);
    EXPECT_DOUBLE_EQ(JsonAccess::getDouble(decimal, "b"), 1.5);
    EXPECT_DOUBLE_EQ(JsonAccess::getDouble(decimal, "c"), 0.0);
}

// Decimal text is read to the same double strtod gives, exactly: the short
// plain forms on a fast path, everything else by strtod itself.
TEST(JsonAccessTest, DecimalTextGivesTheCorrectlyRoundedDouble) {
    // The forms include 15 digits, which a double holds exactly, and 19 digits, which lie beyond
    // 2^53 and have to be rounded. Reading stops at the first character that cannot continue the
    // number, so "1.2.3" gives 1.2 and a lone "-" gives 0.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0.1", 0.1},
        {"45.5", 45.5},
        {"-0.25", -0.25},
        {".5", 0.5},
        {"7.", 7.0},
        {"0.000000000000001", 1e-15},
        {"123456789012345", 123456789012345.0},
        {"1234567890123456789", 1234567890123456789.0},
        {"0.30000000000000004", 0.30000000000000004},
        {"1e3", 1000.0},
        {" 2.5", 2.5},
        {"+2.5", 2.5},
        {"2.5kg", 2.5},
        {"1.2.3", 1.2},
        {"-", 0.0},
        {"", 0.0},
    };
    for (const auto& c : cases) {
        rapidjson::Document document = parse(std::string("{\"n\":\"") + c.text + "\"}");
        // An exact comparison on purpose: EXPECT_DOUBLE_EQ accepts values up to 4 units in the
        // last place apart and would hide a rounding error.
        EXPECT_EQ(JsonAccess::getDouble(document, "n"), c.expected) << c.text;
    }
    rapidjson::Document negativeZero = parse(R"({"n":"-0"})");
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(JsonAccess::getDouble(negativeZero, "n")));
}

// Lookups in any order, interleaved between objects, find their members:
// the scan that starts after the last member found wraps round.
TEST(JsonAccessTest, MembersAreFoundInAnyReadOrder) {
    rapidjson::Document document =
        parse(R"({"a":{"x":"1","y":"2","z":"3"},"b":{"z":"30","x":"10","y":"20"}})");
    const rapidjson::Value& a = document["a"];
    const rapidjson::Value& b = document["b"];
    // Reading "z" first reaches the end of a, so "x" is found only by wrapping. The switches to b,
    // whose members stand in another order, must not let a position from one object mislead a read
    // of the other. The last name is in neither object, so its scan has to stop after one full
    // turn.
    const struct {
        const rapidjson::Value* object;
        const char* name;
        int expected;
    } reads[] = {{&a, "z", 3},  {&a, "x", 1},  {&b, "y", 20}, {&a, "y", 2},
                 {&b, "z", 30}, {&b, "x", 10}, {&a, "x", 1},  {&a, "w", 0}};
    for (const auto& read : reads) {
        EXPECT_EQ(JsonAccess::optInt(*read.object, read.name, 0), read.expected) << read.name;
    }
}

// Names of one length and first byte, differing in one byte anywhere (in
// the first eight, the middle, or the last eight, which overlap the ones
// before them for lengths that are not a multiple of eight), are told apart.
TEST(JsonAccessTest, NamesOfOneLengthAreToldApartByAnyByte) {
    std::vector<std::string> names;
    for (size_t length : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 24, 25}) {
        const std::string base = "k" + std::string(length - 1, 'a');
        names.push_back(base);
        // For length 25 these places are 0, 8, 12 and 24, and place 24 is reached only by
        // comparing the last eight bytes. For length 1 all four are 0 and give the same name,
        // hence the check for names already listed: a duplicate member would have two possible
        // values.
        for (size_t at : {size_t{0}, length / 3, length / 2, length - 1}) {
            std::string other = base;
            other[at] = 'b';
            if (std::find(names.begin(), names.end(), other) == names.end()) names.push_back(other);
        }
    }
    std::string text = "{";
    for (size_t n = 0; n < names.size(); ++n) {
        // Each member's value is its place in the list, so a wrong number read back tells which
        // name was matched by mistake.
        text += (n ? ",\"" : "\"") + names[n] + "\":" + std::to_string(n);
    }
    rapidjson::Document document = parse(text + "}");
    // Backwards, so that each scan passes the members before it first.
    for (size_t n = names.size(); n-- > 0;) {
        EXPECT_EQ(JsonAccess::getInt(document, names[n].c_str()), static_cast<int>(n)) << names[n];
    }
}

// Conversion goes one way only: text is read as a number, but the number 5 is not read as text,
// nor the text "true" as a bool. An object and an array are not taken for each other either.
TEST(JsonAccessTest, MissingOrWrongKindMembersGiveDefaultsAndOneLogLineEach) {
    rapidjson::Document document =
        parse("{\"flag\":\"true\",\"text\":5,\"number\":true,\"list\":{},\"object\":[]}");
    farmtest::LogCapture log;
    EXPECT_EQ(JsonAccess::getInt(document, "absent"), 0);
    EXPECT_EQ(JsonAccess::getInt(document, "number"), 0);
    EXPECT_EQ(JsonAccess::getString(document, "text"), "");
    EXPECT_FALSE(JsonAccess::getBool(document, "flag"));
    EXPECT_EQ(JsonAccess::getArray(document, "list"), nullptr);
    EXPECT_EQ(JsonAccess::getObject(document, "object"), nullptr);
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_TRUE(log.contains("\"absent\" is missing"));
    EXPECT_TRUE(log.contains("\"text\" has the wrong kind"));

    log.clear();
    rapidjson::Document notAnObject = parse("[1,2]");
    // Reading from something that is not an object is reported on every read, so two reads give
    // two lines.
    EXPECT_EQ(JsonAccess::getInt64(notAnObject, "n"), 0);
    EXPECT_EQ(JsonAccess::getString(notAnObject, "s"), "");
    EXPECT_EQ(log.count("is not an object"), 2u);
}

TEST(JsonAccessTest, OptionalMembersFallBackSilentlyOnlyWhenAbsent) {
    rapidjson::Document document = parse("{\"x\":\"4\",\"name\":[]}");
    farmtest::LogCapture log;
    EXPECT_EQ(JsonAccess::optInt(document, "x", 9), 4);
    EXPECT_EQ(JsonAccess::optInt(document, "y", 9), 9);
    EXPECT_EQ(JsonAccess::optString(document, "other", "kept"), "kept");
    EXPECT_EQ(JsonAccess::optArray(document, "none"), nullptr);
    // Checked before the wrong-kind read below, so that the silence is shown to belong to the
    // absent members.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(JsonAccess::optString(document, "name", "kept"), "kept");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(JsonAccessTest, StringsKeepEmbeddedZerosAndArraysSkipOtherElements) {
    rapidjson::Document document = parse("{\"s\":\"a\\u0000b\",\"ids\":[\"u1\",7,null,\"u2\"]}");
    // The length is passed because a string built from the literal alone would end at the zero
    // byte and hold just "a".
    EXPECT_EQ(JsonAccess::getString(document, "s"), std::string("a\0b", 3));
    farmtest::LogCapture log;
    EXPECT_EQ(JsonAccess::getStringArray(document, "ids"), (std::vector<std::string>{"u1", "u2"}));
    // The 7 and the null are left out and logged one by one; the strings around them keep their
    // order.
    EXPECT_EQ(log.count("non-string element"), 2u);
}

}  // namespace
