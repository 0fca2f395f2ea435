/*
 * Draws a widget as one of three pictures with an optional title on top. The picture is chosen at
 * each draw from the bright and highlighted states, so a state change needs no reload. The title's
 * text and font setters reach the label through title(), which makes it on demand; getTitleText()
 * and draw() only read _title and cope with null.
 */
#include "engine/ui/button.h"

#include "engine/render/label.h"
#include "engine/ui/widget_text.h"

namespace eng::ui {

namespace {
// Outlives every call, so getTitleText() can return a reference before a label exists.
const std::string kNoTitle;
}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

Button::~Button() {
    if (_title) _title->release();
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    // Runs first so that content adaption is already on when the normal picture loads and updates
    // the size.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    _normal.load(file, type);
    updateContentSizeToRenderer();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    _pressed.load(file, type);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    _disabled.load(file, type);
}

Label* Button::title() {
    if (!_title) {
        _title = Label::createWithSystemFont("", "", _titleFontSize);
        if (!_title) return nullptr;
        _title->retain();
        // The label was made without a font name; this applies the stored one, which may have been
        // set before the label existed.
        applyFont(_title, _titleFontName, _titleFontSize);
    }
    return _title;
}

void Button::setTitleText(const std::string& text) {
    if (Label* label = title()) label->setString(text);
}

const std::string& Button::getTitleText() const { return _title ? _title->getString() : kNoTitle; }

void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    if (Label* label = title()) applyFont(label, _titleFontName, _titleFontSize);
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    if (Label* label = title()) applyFont(label, _titleFontName, _titleFontSize);
}

const WidgetPicture& Button::shownPicture() const {
    // Brightness is tested first: a button that is not bright never shows the pressed picture,
    // even while highlighted.
    if (!_bright && !_disabled.isEmpty()) return _disabled;
    if (_bright && isHighlighted() && !_pressed.isEmpty()) return _pressed;
    return _normal;
}

void Button::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    const Size& size = getContentSize();
    shownPicture().draw(renderer, this, transform, size, isGrey(), "Button");
    if (!_title) return;
    const Size& titleSize = _title->getContentSize();
    // Half the spare room on each axis: a 60 by 20 title on a 100 by 40 button moves by (20, 10).
    // A larger title gets negative offsets and overhangs both sides equally.
    Mat4 centred = transform * Mat4::translation((size.width - titleSize.width) * 0.5f,
                                                 (size.height - titleSize.height) * 0.5f);
    drawText(renderer, this, *_title, centred, titleSize,
             Color4B(_titleColor.r, _titleColor.g, _titleColor.b, 255), "ButtonTitle");
}

Widget* Button::createEmptyCopy() const { return Button::create(); }

void Button::copyKindProperties(const Widget* model) {
    Widget::copyKindProperties(model);
    auto* button = static_cast<const Button*>(model);
    _normal = button->_normal;
    _pressed = button->_pressed;
    _disabled = button->_disabled;
    _scale9Enabled = button->_scale9Enabled;
    _bright = button->_bright;
    _titleFontName = button->_titleFontName;
    _titleFontSize = button->_titleFontSize;
    _titleColor = button->_titleColor;
    // Must follow the font fields, which title() reads when it makes the label. A model without a
    // label adds none to the copy.
    if (button->_title) setTitleText(button->getTitleText());
}

}  // namespace eng::ui
