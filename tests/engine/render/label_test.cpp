/*
 * Tests text measuring, line breaking, font choice and drawing of labels. A label takes its font
 * from the FontCache, lays its text out into lines, and derives its content size from them, plus
 * any outline or set dimensions. A font that cannot be loaded is replaced by the default one, and
 * without any font file fixed advances are used, so text can still be measured. The exact sizes
 * depend on the packaged font that the fixture makes reachable. The UTF-8 test at the end needs no
 * fixture, since it works on strings alone.
 */
#include "engine/render/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/font.h"
#include "engine/render/font_cache.h"
#include "engine/render/text_layout.h"
#include "engine/resources/file_utils.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Label;
using eng::Size;

using LabelTest = farmtest::RenderTest;

Size ttfSize(const std::string& text, const std::string& font, float size) {
    return Label::createWithTTF(text, font, size)->getContentSize();
}

TEST_F(LabelTest, TextMeasuresTheSameEveryTime) {
    // DejaVu Sans Bold, packaged as both names.
    EXPECT_EQ(ttfSize("Hello", "UI/GROBOLD.ttf", 30), Size(75, 30));
    EXPECT_EQ(ttfSize("Hello", "GROBOLD.ttf", 30), Size(75, 30));
    EXPECT_EQ(ttfSize("-00:05", "GROBOLD.ttf", 35), Size(109, 35));

    // Exact widths would tie the test to the font, so these rows only require that a longer text
    // or a larger size is wider.
    const char* growing[] = {"i", "ii", "iii W", "iii WW", "iii WW and more"};
    for (size_t i = 1; i < sizeof growing / sizeof growing[0]; ++i) {
        EXPECT_GT(ttfSize(growing[i], "UI/GROBOLD.ttf", 45).width,
                  ttfSize(growing[i - 1], "UI/GROBOLD.ttf", 45).width)
            << growing[i];
    }
    EXPECT_GT(ttfSize("Hello", "UI/GROBOLD.ttf", 45).width,
              ttfSize("Hello", "UI/GROBOLD.ttf", 30).width);
    EXPECT_EQ(ttfSize("", "UI/GROBOLD.ttf", 30), Size::ZERO);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWithinTheDimensionWidth) {
    Label* label = Label::createWithTTF("one\ntwo", "UI/GROBOLD.ttf", 30);
    label->setLineSpacing(8);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Line spacing goes between the lines, not after the last: two lines of 30 and one gap of 8
    // make 68.
    EXPECT_EQ(label->getContentSize().height, 30 + 8 + 30);

    Label* wrapped = Label::createWithTTF("the quick brown fox", "UI/GROBOLD.ttf", 30);
    float unwrapped = wrapped->getContentSize().width;
    // A height of 0 lets the label grow with its lines, here 2 * 30 = 60. The width becomes the
    // given 150 even though the lines may be narrower.
    wrapped->setDimensions(150, 0);
    EXPECT_EQ(wrapped->getLayout().lines, (std::vector<std::string>{"the quick", "brown fox"}));
    EXPECT_EQ(wrapped->getContentSize(), Size(150, 60));
    for (float width : wrapped->getLayout().lineWidths) EXPECT_LE(width, 150);

    // A height above 0 is taken as it stands, whatever the text needs.
    wrapped->setDimensions(150, 200);
    EXPECT_EQ(wrapped->getContentSize(), Size(150, 200));
    // Width 0 turns wrapping off, so the label returns to its natural width on one line.
    wrapped->setDimensions(0, 0);
    EXPECT_EQ(wrapped->getContentSize().width, unwrapped);
    EXPECT_EQ(wrapped->getStringNumLines(), 1);
}

TEST_F(LabelTest, WrappingBreaksLongWordsBetweenCharacters) {
    eng::TextLayoutOptions options;
    options.fontSize = 30;
    // At 60 units the eight-letter word cannot fit on one line and has to be split inside.
    options.maxLineWidth = 60;
    const eng::Font* font = eng::FontCache::getInstance()->getFont("UI/GROBOLD.ttf");
    eng::TextLayout layout = eng::layoutText(*font, "abcdefgh ij", options);
    // Only a minimum is required, since the exact break points depend on the font. The loop then
    // checks what must hold for any split: no empty line and none too wide.
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_FALSE(layout.lines[i].empty());
        EXPECT_LE(layout.lineWidths[i], 60) << layout.lines[i];
        joined += layout.lines[i];
    }
    EXPECT_EQ(joined, "abcdefghij") << "only the breaking space is dropped";

    options.maxLineWidth = 1;  // narrower than any character: one per line
    // A line takes at least one character even if that is too wide, or wrapping would never get
    // on. The break falls between characters, not bytes: each of these two is three bytes long and
    // stays whole.
    EXPECT_EQ(eng::layoutText(*font, "\xE4\xBD\xA0\xE5\xA5\xBD", options).lines,
              (std::vector<std::string>{"\xE4\xBD\xA0", "\xE5\xA5\xBD"}));
}

TEST_F(LabelTest, OutlineAddsItsSizeOnEverySide) {
    Label* label = Label::createWithTTF("Hello", "UI/GROBOLD.ttf", 30);
    label->enableOutline(eng::Color4B(128, 128, 128, 128), 2);
    // An outline of 2 is added on both sides of each axis, so 75 x 30 becomes 79 x 34.
    EXPECT_EQ(label->getContentSize(), Size(75 + 4, 30 + 4));
    EXPECT_EQ(label->getOutlineSize(), 2);

    label->enableShadow(eng::Color4B(0, 0, 0, 255), Size(2, -2), 0);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(label->getContentSize(), Size(79, 34)) << "a shadow does not resize";
}

TEST_F(LabelTest, SystemFontsAndMissingFontsMeasureWithTheDefaultFont) {
    farmtest::LogCapture logs;
    Size expected = ttfSize("Hello", "UI/GROBOLD.ttf", 30);
    EXPECT_EQ(Label::createWithSystemFont("Hello", "Arial", 30)->getContentSize(), expected);
    EXPECT_EQ(ttfSize("Hello", "fonts/missing.ttf", 30), expected);
    // The second request repeats the first on purpose: the missing font must be reported once, not
    // for every label that asks for it.
    EXPECT_EQ(ttfSize("Hello", "fonts/missing.ttf", 30), expected);
    EXPECT_EQ(logs.count("FontCache: cannot load the font fonts/missing.ttf; using UI/GROBOLD.ttf"),
              1u);

    // This file exists but holds no font data, so it gets past the lookup and fails in parsing.
    // The label still measures with the default font.
    root.write("fonts/broken.ttf", std::string(200, 'x'));
    EXPECT_EQ(ttfSize("Hello", "fonts/broken.ttf", 30), expected);
    EXPECT_TRUE(logs.contains("is not a TrueType font"));
}

TEST_F(LabelTest, NotoIsTheSystemsTraditionalChineseFace) {
    // The face comes from the system and not from the packaged resources, so the test is skipped
    // on machines without it.
    if (!std::filesystem::is_regular_file(eng::FontCache::NOTO_FONT_FILE)) {
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    }
    eng::FontCache* fonts = eng::FontCache::getInstance();
    const eng::Font* noto = fonts->getSystemFont("Noto");
    ASSERT_EQ(noto->getPath(), eng::FontCache::NOTO_FONT_FILE);
    // Han characters are full width in the face, and the default font has
    // no glyph for them at all.
    const int farm = noto->advanceUnits(U'\u8FB2');
    EXPECT_GT(farm, 0);
    EXPECT_EQ(noto->advanceUnits(U'\u5834'), farm);
    EXPECT_NE(noto->advanceUnits(U'a'), farm);
    EXPECT_NE(fonts->getSystemFont("Noto"), fonts->getSystemFont("Arial"));

    farmtest::LogCapture logs;
    // The family name has to match a face in the file. An unknown name gives null instead of some
    // other face.
    EXPECT_EQ(eng::Font::loadFromFile(eng::FontCache::NOTO_FONT_FILE, "No Such Family"), nullptr);
    EXPECT_TRUE(logs.contains("has no face No Such Family"));
    EXPECT_GT(
        Label::createWithSystemFont("\xE8\xBE\xB2\xE5\xA0\xB4", "Noto", 30)->getContentSize().width,
        0);
}

TEST_F(LabelTest, WithoutAnyFontFileTextStillMeasures) {
    // Without search paths the packaged fonts are out of reach, so even the default font cannot be
    // loaded.
    eng::FileUtils::getInstance()->setSearchPaths({});
    farmtest::LogCapture logs;
    // Fixed advances: half the size per character (the font gives 109).
    EXPECT_EQ(ttfSize("-00:05", "UI/GROBOLD.ttf", 35), Size(105, 35));
    // The count goes by characters, not bytes: two characters at 15 each give 30, where six bytes
    // would have given 90.
    EXPECT_EQ(ttfSize("\xE4\xBD\xA0\xE5\xA5\xBD", "GROBOLD.ttf", 30), Size(30, 30));
    EXPECT_TRUE(logs.contains("cannot load the default font"));
}

TEST_F(LabelTest, SystemFontNameSwitchesTheLabelAndItsSizeThenCounts) {
    Label* label = Label::createWithTTF("Hello", "GROBOLD.ttf", 35);
    EXPECT_FALSE(label->isSystemFont());
    // Until a system size is set, the label reports the size it was created with.
    EXPECT_EQ(label->getSystemFontSize(), 35);
    label->setSystemFontSize(20);
    EXPECT_EQ(label->getContentSize().height, 35) << "a TrueType label ignores the system size";

    // From here on the system size counts, and the 20 set earlier takes effect.
    label->setSystemFontName("Noto");
    EXPECT_TRUE(label->isSystemFont());
    EXPECT_EQ(label->getSystemFontName(), "Noto");
    EXPECT_EQ(label->getContentSize().height, 20);

    // A TrueType configuration switches the label back and brings its own size, so the 20 no
    // longer matters.
    label->setTTFConfig({"UI/GROBOLD.ttf", 30});
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_EQ(label->getContentSize(), Size(75, 30));
}

TEST_F(LabelTest, QueuesOneQuadWithItsText) {
    Label* label = Label::createWithTTF("Hello", "UI/GROBOLD.ttf", 30);
    label->setName("title");
    label->setTextColor(eng::Color4B(74, 42, 0, 255));
    scene->addChild(label);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    frame();
    // The whole text goes out as one command, not one per character.
    ASSERT_EQ(renderer()->findAllByName("title").size(), 1u);
    const eng::RenderCommand* command = renderer()->findByName("title");
    EXPECT_EQ(command->kind, eng::RenderCommand::Kind::QUAD);
    EXPECT_EQ(command->text, "Hello");

    // An empty text queues no command, so the node drops out of the frame although it is still in
    // the scene.
    label->setString("");
    frame();
    EXPECT_EQ(renderer()->findByName("title"), nullptr);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    const struct {
        const char* what;
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"ASCII", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80",
         U"\u00E9\u4F60\U0001F600"},
        {"lone continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE4\xBD", U"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::decodeUtf8(c.text), c.expected) << c.what;
}

}  // namespace
