#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/render/label.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A text in a TrueType file (a name ending in ".ttf") or a system font
// ("Noto"), measured like a Label (see text_layout.h). By default the
// content size follows the text; with a text area (or content adaption off)
// the text wraps at the area's width and the content size is the area.
// Touch is off by default; anchor (0.5, 0.5).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    ~Text() override;
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _renderer->getString(); }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // An outline of size s adds s on every side of the measured text.
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return _renderer->getOutlineSize(); }
    const Color4B& getOutlineColor() const { return _renderer->getOutlineColor(); }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255),
                      const Size& offset = Size(2.0f, -2.0f), int blurRadius = 0) {
        _renderer->enableShadow(color, offset, blurRadius);
    }
    bool isShadowEnabled() const { return _renderer->isShadowEnabled(); }
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _renderer->getLineSpacing(); }
    void setTextHorizontalAlignment(TextHAlignment alignment) {
        _renderer->setHorizontalAlignment(alignment);
    }
    TextHAlignment getTextHorizontalAlignment() const {
        return _renderer->getHorizontalAlignment();
    }
    void setTextVerticalAlignment(TextVAlignment alignment) {
        _renderer->setVerticalAlignment(alignment);
    }
    TextVAlignment getTextVerticalAlignment() const { return _renderer->getVerticalAlignment(); }

    // Switches content adaption off and makes the size the area.
    void setTextAreaSize(const Size& size);
    // Zero while the content size follows the text.
    Size getTextAreaSize() const;
    // The text's own size without wrapping: its widest line by its lines.
    Size getAutoRenderSize() const;
    // The text as drawn: within the area when there is one.
    Size getVirtualRendererSize() const override { return _renderer->getContentSize(); }
    const TextLayout& getTextLayout() const { return _renderer->getLayout(); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Text() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;
    void onSizeChanged() override;

private:
    Label* _renderer = nullptr;  // retained; never in the scene graph
    std::string _fontName;
    float _fontSize = 10.0f;
    Color4B _textColor;
};

}  // namespace eng::ui
