#pragma once

#include <string>
#include <vector>

#include "engine/core/size.h"

namespace eng {

class Font;

struct TextLayoutOptions {
    float fontSize = 0.0f;
    float lineSpacing = 0.0f;   // added between lines
    float maxLineWidth = 0.0f;  // 0: lines break only at '\n'
};

// Text broken into lines and measured:
//   - a line is as wide as the sum of its characters' advances;
//   - n lines are n x font size + (n - 1) x line spacing high;
//   - the size is the widest line by that height, both rounded up to whole
//     points; empty text measures (0, 0).
// With a maximum width, lines break at the last space that keeps them within
// it (the space is dropped); a word wider than the maximum breaks between
// characters, so text without spaces wraps too.
struct TextLayout {
    std::vector<std::string> lines;  // UTF-8
    std::vector<float> lineWidths;
    Size size;
};

TextLayout layoutText(const Font& font, const std::string& text, const TextLayoutOptions& options);

// Code points of UTF-8 text; each byte of a malformed sequence becomes
// U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace eng
