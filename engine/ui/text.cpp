/*
 * Shows a string through a private label that does the measuring and wrapping. Setters that affect
 * the measure change the label and then have the widget's size brought up to date. onSizeChanged()
 * carries the size the other way, giving the label a wrap area or, while adapting, none. The font
 * name and size are kept here as well and handed to the label by applyFont().
 */
#include "engine/ui/text.h"

#include "engine/render/font_cache.h"
#include "engine/render/text_layout.h"
#include "engine/ui/widget_text.h"

namespace eng::ui {

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAutoreleased<Text>(text, fontName, fontSize);
}

Text::~Text() {
    if (_renderer) _renderer->release();
}

bool Text::init() { return init("", "", _fontSize); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    _renderer = Label::createWithSystemFont("", "", fontSize);
    if (!_renderer) return false;
    // Held by this widget alone, as the label has no parent to keep it; the destructor releases
    // it.
    _renderer->retain();
    _fontName = fontName;
    _fontSize = fontSize;
    applyFont(_renderer, _fontName, _fontSize);
    _renderer->setString(text);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    return true;
}

void Text::setString(const std::string& text) {
    _renderer->setString(text);
    updateContentSizeToRenderer();
}

void Text::setFontName(const std::string& fontName) {
    _fontName = fontName;
    applyFont(_renderer, _fontName, _fontSize);
    updateContentSizeToRenderer();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    applyFont(_renderer, _fontName, _fontSize);
    updateContentSizeToRenderer();
}

void Text::setLineSpacing(float spacing) {
    _renderer->setLineSpacing(spacing);
    updateContentSizeToRenderer();
}

void Text::enableOutline(const Color4B& color, int size) {
    _renderer->enableOutline(color, size);
    updateContentSizeToRenderer();
}

void Text::setTextAreaSize(const Size& size) {
    // Adaption goes off first, so that onSizeChanged() takes the new size as the wrap area instead
    // of zero.
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

Size Text::getTextAreaSize() const {
    return isIgnoreContentAdaptWithSize() ? Size::ZERO : getContentSize();
}

Size Text::getAutoRenderSize() const {
    // Lays the text out afresh with no area in the options, so the label's wrapped layout is
    // neither used nor disturbed.
    FontCache* fonts = FontCache::getInstance();
    const Font* font =
        isTrueTypeFontName(_fontName) ? fonts->getFont(_fontName) : fonts->getSystemFont(_fontName);
    TextLayoutOptions options;
    options.fontSize = _fontSize;
    options.lineSpacing = _renderer->getLineSpacing();
    Size size = layoutText(*font, getString(), options).size;
    // An outline of 2 turns 80 x 20 into 84 x 24; an empty text gets no outline margin.
    if (!getString().empty()) {
        // As a Label measures its outline.
        size.width += 2.0f * getOutlineSize();
        size.height += 2.0f * getOutlineSize();
    }
    return size;
}

// The renderer wraps at the area while there is one; adapting, it measures
// freely and the content size follows it.
void Text::onSizeChanged() {
    Size dimensions = isIgnoreContentAdaptWithSize() ? Size::ZERO : getContentSize();
    // Nothing to wrap anew when the area is unchanged. It also ends the nested call if setting the
    // size below leads back here.
    if (_renderer->getDimensions() == dimensions) return;
    _renderer->setDimensions(dimensions.width, dimensions.height);
    if (isIgnoreContentAdaptWithSize()) Node::setContentSize(_renderer->getContentSize());
}

void Text::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // The colour is handed over at drawing time, which is why setTextColor() measures nothing.
    drawText(renderer, this, *_renderer, transform, getContentSize(), _textColor, "Text");
}

Widget* Text::createEmptyCopy() const { return Text::create(); }

// The model must be a Text. The label is filled from the model's fields and label, since the copy
// starts with an empty text and default font. An outline is copied only when it has a size, and a
// shadow only when it is on.
void Text::copyKindProperties(const Widget* model) {
    Widget::copyKindProperties(model);
    auto* text = static_cast<const Text*>(model);
    _fontName = text->_fontName;
    _fontSize = text->_fontSize;
    _textColor = text->_textColor;
    applyFont(_renderer, _fontName, _fontSize);
    _renderer->setString(text->getString());
    _renderer->setLineSpacing(text->getLineSpacing());
    _renderer->setAlignment(text->getTextHorizontalAlignment(), text->getTextVerticalAlignment());
    if (text->getOutlineSize() > 0) enableOutline(text->getOutlineColor(), text->getOutlineSize());
    const Label& label = *text->_renderer;
    if (label.isShadowEnabled()) {
        enableShadow(label.getShadowColor(), label.getShadowOffset(), label.getShadowBlurRadius());
    }
}

}  // namespace eng::ui
