/*
 * Breaks UTF-8 text into lines and measures them. The text is first decoded into glyphs that
 * remember where their bytes start; breaking and measuring then work on glyph indices, and each
 * line is cut from the original bytes. Malformed bytes are therefore measured as U+FFFD but stay
 * unchanged in the line.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/font.h"

namespace eng {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

struct Glyph {
    char32_t codePoint;
    size_t byteStart;
    size_t byteLength;
};

std::vector<Glyph> decodeGlyphs(const std::string& text) {
    std::vector<Glyph> glyphs;
    // Each glyph uses up at least one byte, so the byte count is an upper bound.
    glyphs.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 matches no pattern and gets 0.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        char32_t codePoint = length == 1   ? lead
                             : length == 2 ? (lead & 0x1F)
                             : length == 3 ? (lead & 0x0F)
                                           : (lead & 0x07);
        // Checked before the loop, so a sequence cut off by the end of the text is not read past
        // it.
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) valid = false;
            // Each further byte adds six bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        static const char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (codePoint < smallest[length] || codePoint > 0x10FFFF ||
                      (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            glyphs.push_back({REPLACEMENT, i, 1});
            // Only one byte is skipped, so good text right after a broken sequence survives: 0xE2
            // 0x82 'A' gives two replacements and then 'A'.
            ++i;
            continue;
        }
        glyphs.push_back({codePoint, i, length});
        i += length;
    }
    return glyphs;
}

// The small allowance keeps floating-point noise from adding a point: 20.0000001 gives 20, while
// 20.2 gives 21.
float roundUp(double value) { return static_cast<float>(std::ceil(value - 1e-6)); }

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string codePoints;
    for (const Glyph& glyph : decodeGlyphs(text)) codePoints.push_back(glyph.codePoint);
    return codePoints;
}

TextLayout layoutText(const Font& font, const std::string& text, const TextLayoutOptions& options) {
    TextLayout layout;
    if (text.empty()) return layout;
    std::vector<Glyph> glyphs = decodeGlyphs(text);
    const double scale = font.scaleForSize(options.fontSize);

    // units[i] = advance of glyphs [0, i), so any run's width is one
    // subtraction of integers.
    std::vector<int64_t> units(glyphs.size() + 1, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        char32_t c = glyphs[i].codePoint;
        // Advances 5, 7, 6 give 0, 5, 12, 18, so glyphs [1, 3) measure 18 - 5 = 13. Line-end
        // characters add no width.
        units[i + 1] = units[i] + (c == '\n' || c == '\r' ? 0 : font.advanceUnits(c));
    }
    auto widthOf = [&](size_t begin, size_t end) {
        return static_cast<double>(units[end] - units[begin]) * scale;
    };
    auto addLine = [&](size_t begin, size_t end) {
        size_t bytesBegin = begin < glyphs.size() ? glyphs[begin].byteStart : text.size();
        size_t bytesEnd = end < glyphs.size() ? glyphs[end].byteStart : text.size();
        std::string line = text.substr(bytesBegin, bytesEnd - bytesBegin);
        // Drops the '\r' of a "\r\n" pair; the width needs no correction, as it counted zero.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        layout.lines.push_back(std::move(line));
        layout.lineWidths.push_back(static_cast<float>(widthOf(begin, end)));
    };

    const double maxWidth = options.maxLineWidth;
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;  // in the current line
    for (size_t i = 0; i < glyphs.size(); ++i) {
        char32_t c = glyphs[i].codePoint;
        if (c == '\n') {
            addLine(lineStart, i);
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            continue;
        }
        bool brokeAtThisSpace = false;
        // Breaking at an earlier space may leave a line that is still too
        // wide; it then breaks again before this character.
        while (maxWidth > 0 && i > lineStart && widthOf(lineStart, i + 1) > maxWidth) {
            if (c == ' ') {
                addLine(lineStart, i);
                lineStart = i + 1;
                brokeAtThisSpace = true;
            } else if (lastSpace != SIZE_MAX) {
                // With 10 per character and a maximum of 50, "ab cdef" reaches 60 at 'e': "ab" is
                // added and the new line starts at 'c'.
                addLine(lineStart, lastSpace);
                lineStart = lastSpace + 1;
            } else {
                addLine(lineStart, i);
                lineStart = i;
            }
            lastSpace = SIZE_MAX;
        }
        // A space that was itself the break lies before lineStart; recording it would let a later
        // break end a line before its beginning.
        if (c == ' ' && !brokeAtThisSpace) lastSpace = i;
    }
    // Runs even when nothing follows the last '\n', so "a\n" has two lines and count below is at
    // least 1, which keeps count - 1 from wrapping around.
    addLine(lineStart, glyphs.size());

    double widest = 0;
    for (float width : layout.lineWidths) widest = std::max(widest, static_cast<double>(width));
    size_t count = layout.lines.size();
    double height = count * static_cast<double>(options.fontSize) +
                    (count - 1) * static_cast<double>(options.lineSpacing);
    layout.size = Size(roundUp(widest), roundUp(height));
    return layout;
}

}  // namespace eng
