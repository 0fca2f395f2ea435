/*
 * Measures text in a TrueType or system font and queues it for drawing. The setters here store
 * their value and, when it affects measurement, call relayout(), which picks the font, breaks the
 * text into lines and sets the node's content size. Layout and content size are therefore current
 * as soon as a setter returns, and draw() measures nothing. A new setter for anything relayout()
 * reads has to call it too.
 */
#include "engine/render/label.h"

#include <algorithm>

#include "engine/core/create.h"
#include "engine/render/font_cache.h"
#include "engine/render/gl_program.h"
#include "engine/scene/renderer.h"

namespace eng {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment,
                                     false);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment,
                                     true);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment,
                 bool systemFont) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = text;
    _systemFont = systemFont;
    if (systemFont) {
        _systemFontName = font;
    } else {
        _ttfConfig.fontFilePath = font;
        _ttfConfig.fontSize = fontSize;
    }
    // A TrueType label keeps its size when a language switches it to a
    // system font.
    _systemFontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Comes last because it reads the text, font choice and dimensions stored above.
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again, as a counter updated each frame may do, costs a comparison and
    // no new layout.
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    // A negative size counts as no outline; otherwise relayout() would shrink the content size.
    _outlineSize = std::max(0, size);
    relayout();
}

// Needs no relayout(): the shadow is not part of the measured size.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blurRadius;
}

void Label::setTTFConfig(const TTFConfig& config) {
    _ttfConfig = config;
    // The system font's name and size are kept, so setSystemFontName() can switch back with the
    // size unchanged.
    _systemFont = false;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    _systemFontName = fontName;
    _systemFont = true;
    relayout();
}

void Label::setSystemFontSize(float size) {
    _systemFontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Zero means unconstrained on that axis, and negative input is treated as zero.
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setLineSpacing(float spacing) {
    _lineSpacing = spacing;
    relayout();
}

const Font* Label::getFont() const {
    FontCache* fonts = FontCache::getInstance();
    return _systemFont ? fonts->getSystemFont(_systemFontName)
                       : fonts->getFont(_ttfConfig.fontFilePath);
}

// Rebuilds the layout, then derives the content size from it. Text measured at 100 x 20 with an
// outline of 3 gives 106 x 26; a dimension height of 40 then makes it 106 x 40.
void Label::relayout() {
    const Font* font = getFont();
    TextLayoutOptions options;
    options.fontSize = getRenderingFontSize();
    options.lineSpacing = _lineSpacing;
    options.maxLineWidth = _dimensions.width;
    _layout = layoutText(*font, _text, options);

    Size size = _layout.size;
    // Empty text has nothing to outline, so the outline adds no size to it.
    if (!_text.empty()) {
        size.width += 2.0f * _outlineSize;
        size.height += 2.0f * _outlineSize;
    }
    // A set dimension replaces the measured size, outline included, on its own axis only.
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    setContentSize(size);
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // An empty label queues no command, though its content size may still be set by its
    // dimensions.
    if (_text.empty()) return;
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::QUAD, transform, "Label");
    command.program = GLProgram::POSITION_TEXTURE_COLOR;
    command.text = _text;
    // Gives the renderer access to the layout, colours, outline and shadow, which are not copied
    // into the command here.
    command.textLabel = this;
    command.vertexCount = 4;
    renderer->addCommand(std::move(command));
}

}  // namespace eng
