/*
 * Checks that JsonText::appendString() turns a text into a quoted JSON string, first against exact
 * output and then by letting rapidjson read it back. Both tests use written() to get the appended
 * bytes.
 */
#include "game/net/json_text.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game/data/static/string_builder.h"

namespace {

std::string written(const std::string& text) {
    StringBuilder out(4);
    JsonText::appendString(&out, text);
    return std::string(out.getData(), out.getSize());
}

TEST(JsonTextTest, EscapesQuotesBackslashesAndControlCharactersOnly) {
    struct Case {
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"u1-productionbuilding-01.1", R"("u1-productionbuilding-01.1")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"l1\nl2\r\t\b\f", R"("l1\nl2\r\t\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"Gr\xC3\xBCn \xE8\xBE\xB2", "\"Gr\xC3\xBCn \xE8\xBE\xB2\""},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.text), c.json) << c.json;
}

TEST(JsonTextTest, AJsonParserReadsBackTheOriginalText) {
    const char raw[] = "\"\\/\x7f\xC3\xA9\n\x02 end\0!";
    // The literal's closing zero is taken off, but the zero inside the text stays.
    const std::string text(raw, sizeof(raw) - 1);
    const std::string json = written(text);
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError());
    ASSERT_TRUE(parsed.IsString());
    EXPECT_EQ(std::string(parsed.GetString(), parsed.GetStringLength()), text);
}

}  // namespace
