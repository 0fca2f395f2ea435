#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/mat4.h"
#include "engine/core/size.h"

namespace eng {

class Label;
class Node;
class Renderer;

namespace ui {

// Text-showing widgets measure and break their text with a Label they keep
// outside the scene graph, so widget texts and labels measure alike.

// A name ending in ".ttf" (any case) is a TrueType file; any other name is a
// system font such as "Noto".
bool isTrueTypeFontName(const std::string& fontName);
void applyFont(Label* label, const std::string& fontName, float fontSize);

// The first `maxCharacters` characters (code points) of UTF-8 text; the
// whole text when the limit is 0 or less.
std::string limitCharacters(const std::string& text, int maxCharacters);
// The text without its last character (code point).
std::string dropLastCharacter(const std::string& text);

// Queues one QUAD command for `owner` carrying the label's text, laid out in
// `box` (from the origin of `transform`): the owner's displayed colour and
// opacity modulated by the text colour. Nothing for an empty text. A widget
// that places the label inside a larger box of its own (a button's title)
// passes the label's size, or the text is aligned to the widget's box a
// second time.
void drawText(Renderer* renderer, const Node* owner, const Label& label, const Mat4& transform,
              const Size& box, const Color4B& textColor, const char* commandLabel);

}  // namespace ui
}  // namespace eng
