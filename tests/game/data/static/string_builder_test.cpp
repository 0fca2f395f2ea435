/*
 * Pins down how StringBuilder grows, appends and clears. Each test builds its own builder, drives
 * it through append, clear and resize, and then compares size, capacity and text. The text is read
 * back through a helper that takes the length from the builder, so zero bytes inside it count too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/data/static/string_builder.h"

namespace {

std::string contents(const StringBuilder& builder) {
    return std::string(builder.getData(), builder.getSize());
}

TEST(StringBuilderTest, NonPositiveSizesStartWithSixteenBytes) {
    for (int n : {0, -1, INT_MIN}) {
        StringBuilder builder(n);
        EXPECT_EQ(builder.getCapacity(), 16) << n;
        EXPECT_EQ(builder.getSize(), 0) << n;
    }
    EXPECT_EQ(StringBuilder(5).getCapacity(), 5);
}

TEST(StringBuilderTest, FillingTheBufferDoublesItSoOneByteStaysFree) {
    // With 4 bytes, "abc" leaves one free; "d" would fill the buffer, so the capacity goes to 8.
    StringBuilder builder(4);
    builder.append("abc");
    EXPECT_EQ(builder.getCapacity(), 4);
    builder.append("d");
    EXPECT_EQ(builder.getCapacity(), 8);

    // One long append doubles as often as byte-wise appends would.
    StringBuilder big(4);
    // 100 bytes need more than 100 of capacity: 4, 8, 16, 32, 64, 128.
    big.append(std::string(100, 'x'));
    EXPECT_EQ(big.getCapacity(), 128);
    EXPECT_EQ(contents(big), std::string(100, 'x'));

    for (int i = 0; i < 1000; ++i) {
        builder.append("z");
        ASSERT_LT(builder.getSize(), builder.getCapacity());
    }
    EXPECT_EQ(builder.getCapacity(), 1024);
    EXPECT_EQ(contents(builder), "abcd" + std::string(1000, 'z'));
}

TEST(StringBuilderTest, StringAppendStopsAtAZeroByteAndLengthAppendDoesNot) {
    // The explicit length 5 keeps the part after the zero byte; the literal alone would end at
    // "ab".
    const std::string withZero("ab\0cd", 5);
    StringBuilder builder(8);
    builder.append(withZero);
    EXPECT_EQ(contents(builder), "ab");
    builder.clear();
    builder.append(withZero.data(), 5);
    EXPECT_EQ(contents(builder), withZero);
}

TEST(StringBuilderTest, AppendsChainAndWriteNumbersInDecimal) {
    StringBuilder builder(2);
    // INT_MIN and LLONG_MIN have no positive counterpart in their types, so negating them first
    // would overflow. The null pointer and the lengths 0 and -3 add nothing.
    builder.append("t=")
        ->append(0)
        ->append(",")
        ->append(INT_MIN)
        ->append(",")
        ->append(-12L)
        ->append(",")
        ->append(LLONG_MIN)
        ->append(",")
        ->append(ULLONG_MAX)
        ->append(static_cast<const char*>(nullptr))
        ->append("x", 0)
        ->append("y", -3);
    EXPECT_EQ(contents(builder), "t=0,-2147483648,-12,-9223372036854775808,18446744073709551615");
}

TEST(StringBuilderTest, BuildersAppendToEachOtherAndToThemselves) {
    StringBuilder inner(4);
    inner.append("abc");
    StringBuilder outer(2);
    // The second append reads from the same buffer it has to enlarge.
    outer.append(&inner)->append(&outer);
    EXPECT_EQ(contents(outer), "abcabc");
}

TEST(StringBuilderTest, ClearKeepsTheBufferAndResizeNeverDropsBytes) {
    StringBuilder builder(4);
    builder.append("hello world");
    const int capacity = builder.getCapacity();
    builder.clear();
    EXPECT_EQ(builder.getSize(), 0);
    EXPECT_EQ(builder.getCapacity(), capacity);

    builder.append("hello");
    // Five bytes are held, so a request for 2 gives 6: the text and one free byte.
    builder.resize(2);
    EXPECT_EQ(contents(builder), "hello");
    EXPECT_EQ(builder.getCapacity(), 6);
    builder.resize(64);
    EXPECT_EQ(builder.getCapacity(), 64);
    EXPECT_EQ(contents(builder), "hello");
}

}  // namespace
