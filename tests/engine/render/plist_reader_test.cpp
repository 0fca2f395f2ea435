/*
 * Tests the property-list parser, which turns XML text into a map of typed values. On success the
 * map holds the entries of the root dict, with nested arrays and dicts as values. On failure the
 * parser returns false, gives a reason and leaves the map empty.
 */
#include "engine/render/plist_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps a body in the root element, so that each case shows just the part it is about.
std::string plist(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

TEST(PlistReaderTest, ReadsEveryValueKind) {
    eng::ValueMap map;
    std::string error;
    ASSERT_TRUE(eng::parsePlist(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
            plist("<dict>"
                  "<key>text</key><string>road.png</string>"
                  "<key>count</key><integer>-12</integer>"
                  "<key>life</key><real>3.5</real>"
                  "<key>on</key><true/>"
                  "<key>off</key><false/>"
                  "<key>empty</key><string></string>"
                  "<key>list</key><array><integer>1</integer><string>b</string></array>"
                  "<key>inner</key><dict><key>x</key><real>0.25</real></dict>"
                  "</dict>"),
        &map, &error))
        << error;
    EXPECT_EQ(map["text"].asString(), "road.png");
    // The type is checked along with the value, so a number kept as text would not pass.
    EXPECT_EQ(map["count"].getType(), eng::Value::Type::INTEGER);
    EXPECT_EQ(map["count"].asInt(), -12);
    EXPECT_DOUBLE_EQ(map["life"].asDouble(), 3.5);
    EXPECT_TRUE(map["on"].asBool());
    EXPECT_EQ(map["off"].getType(), eng::Value::Type::BOOLEAN);
    EXPECT_FALSE(map["off"].asBool());
    EXPECT_EQ(map["empty"].asString(), "");
    ASSERT_EQ(map["list"].asValueVector().size(), 2u);
    EXPECT_EQ(map["list"].asValueVector()[1].asString(), "b");
    EXPECT_DOUBLE_EQ(map["inner"].asValueMap().at("x").asDouble(), 0.25);
}

TEST(PlistReaderTest, RejectsMalformedInputWithAReason) {
    // Builds 100 arrays inside one another, closed properly, so that depth is the one reason to
    // reject the text.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    // Each row breaks one rule. Numbers must use up their whole text, so "12x" fails instead of
    // reading as 12, and 99999999999 is beyond the 32-bit maximum of 2147483647. An empty real is
    // an error too, while an empty string is valid.
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<plist><dict>"},
        {"other root", "<dict></dict>"},
        {"root not a dict", plist("<array></array>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"bad integer", plist("<dict><key>a</key><integer>12x</integer></dict>")},
        {"integer out of range", plist("<dict><key>a</key><integer>99999999999</integer></dict>")},
        {"bad real", plist("<dict><key>a</key><real></real></dict>")},
        {"unknown element", plist("<dict><key>a</key><colour/></dict>")},
        {"nested too deeply", plist("<dict><key>a</key>" + deep + "</dict>")},
    };
    for (const auto& c : cases) {
        eng::ValueMap map;
        // The entry is there to prove that a failed parse clears old content, and does not just
        // refrain from adding to it.
        map["stale"] = eng::Value(1);
        std::string error;
        EXPECT_FALSE(eng::parsePlist(c.xml, &map, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(map.empty()) << c.what;
    }
}

}  // namespace
