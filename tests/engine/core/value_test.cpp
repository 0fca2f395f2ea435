/*
 * Checks how a tagged value reports its type, converts to int and string, and copies or moves
 * nested containers. Asking for a vector the value does not hold gives an empty one.
 */
#include <gtest/gtest.h>

#include "engine/core/value.h"

namespace {

using eng::Value;

TEST(ValueTest, ConversionsAndTypeTests) {
    struct Case {
        Value value;
        Value::Type type;
        int asInt;
        std::string asString;
    };
    // Conversions may lose information: 2.5 truncates to 2, "17abc" yields its leading digits, and
    // a map reads as 0.
    const Case cases[] = {
        {Value(), Value::Type::NONE, 0, ""},
        {Value(true), Value::Type::BOOLEAN, 1, "true"},
        {Value(42), Value::Type::INTEGER, 42, "42"},
        {Value(2.5f), Value::Type::FLOAT, 2, "2.5"},
        {Value("17abc"), Value::Type::STRING, 17, "17abc"},
        {Value(eng::ValueMap{{"k", Value(1)}}), Value::Type::MAP, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.getType(), c.type);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, ContainersCopyDeeply) {
    eng::ValueMap map{{"list", Value(eng::ValueVector{Value(1), Value("two")})}};
    Value original(map);
    Value copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(1).asString(), "two");
    // The source of a move is read again below, so it must end up null rather than in an
    // unspecified state.
    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved, original);
    EXPECT_TRUE(Value(3).asValueVector().empty());
}

}  // namespace
