/*
 * Helps widgets that show text: it chooses between a font file and a system font, shortens UTF-8
 * strings, and queues a label for drawing. The string functions scan bytes and cut just before one
 * that starts a character, so a multi-byte character is kept or dropped whole. drawText puts a
 * pointer to the label into the command, so the label must live until the renderer has processed
 * it.
 */
#include "engine/ui/widget_text.h"

#include <algorithm>
#include <cctype>

#include "engine/render/gl_program.h"
#include "engine/render/label.h"
#include "engine/scene/renderer.h"

namespace eng::ui {

namespace {

// The product is an int, so 255 * 255 fits; the division rounds down, and 255 leaves the other
// value unchanged.
uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// A character starts at every byte that does not continue one (10xxxxxx).
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

bool isTrueTypeFontName(const std::string& fontName) {
    static const std::string kSuffix = ".ttf";
    if (fontName.size() < kSuffix.size()) return false;
    // Compares from the end, so "Noto.TTF" matches. The length check above keeps the backward walk
    // inside the name.
    return std::equal(kSuffix.rbegin(), kSuffix.rend(), fontName.rbegin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

void applyFont(Label* label, const std::string& fontName, float fontSize) {
    if (isTrueTypeFontName(fontName)) {
        label->setTTFConfig(TTFConfig{fontName, fontSize});
    } else {
        label->setSystemFontName(fontName);
        label->setSystemFontSize(fontSize);
    }
}

std::string limitCharacters(const std::string& text, int maxCharacters) {
    if (maxCharacters <= 0) return text;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With a limit of 2, "aéb" is cut at byte 3, where the third character starts, because é
        // takes two bytes.
        if (startsCharacter(text[i]) && ++count > maxCharacters) return text.substr(0, i);
    }
    return text;
}

std::string dropLastCharacter(const std::string& text) {
    // Walks back over continuation bytes to the one that starts the last character, then drops
    // that too: "aé" shrinks from 3 bytes to 1. Empty text stays empty.
    size_t end = text.size();
    while (end > 0 && !startsCharacter(text[end - 1])) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

void drawText(Renderer* renderer, const Node* owner, const Label& label, const Mat4& transform,
              const Size& box, const Color4B& textColor, const char* commandLabel) {
    if (label.getString().empty()) return;
    RenderCommand command =
        RenderCommand::forNode(owner, RenderCommand::Kind::QUAD, transform, commandLabel);
    command.color =
        Color3B(modulate(command.color.r, textColor.r), modulate(command.color.g, textColor.g),
                modulate(command.color.b, textColor.b));
    command.opacity = modulate(command.opacity, textColor.a);
    command.program = GLProgram::POSITION_TEXTURE_COLOR;
    command.quad = Rect(Vec2::ZERO, box);
    command.text = label.getString();
    command.textLabel = &label;
    command.vertexCount = 4;
    renderer->addCommand(std::move(command));
}

}  // namespace eng::ui
