#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/size.h"
#include "engine/render/text_layout.h"
#include "engine/scene/node.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Font;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
};

// A line or block of text in a TrueType font or a system font. The content
// size comes from the font's advances (see text_layout.h), so it is the same
// on every machine:
//   - without dimensions, the measured text;
//   - a dimension width wraps the text and is the content width; a dimension
//     height is the content height;
//   - an outline of size s adds s on every side of measured text.
// Anchor (0.5, 0.5). Queues one QUAD command carrying the text.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringNumLines() const { return static_cast<int>(_layout.lines.size()); }
    // The text broken into lines, as drawn.
    const TextLayout& getLayout() const { return _layout; }
    // The font the text is measured with, looked up now; never null.
    const Font* getFont() const;

    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255),
                      const Size& offset = Size(2.0f, -2.0f), int blurRadius = 0);
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }

    // Switches the label to this TrueType font and size.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    // Switches the label to the system font of that name.
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    // The size of the system font; measures only while the label uses one.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }
    bool isSystemFont() const { return _systemFont; }
    // The size the text is measured at.
    float getRenderingFontSize() const {
        return _systemFont ? _systemFontSize : _ttfConfig.fontSize;
    }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
        _hAlignment = hAlignment;
        _vAlignment = vAlignment;
    }
    void setHorizontalAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { _vAlignment = vAlignment; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    using Node::init;
    bool init(const std::string& text, const std::string& font, float fontSize,
              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment,
              bool systemFont);

private:
    void relayout();

    std::string _text;
    TextLayout _layout;
    bool _systemFont = false;
    TTFConfig _ttfConfig;
    std::string _systemFontName;
    float _systemFontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _lineSpacing = 0.0f;
    Color4B _textColor;
    int _outlineSize = 0;
    Color4B _outlineColor;
    bool _shadowEnabled = false;
    Color4B _shadowColor;
    Size _shadowOffset;
    int _shadowBlur = 0;
};

}  // namespace eng
