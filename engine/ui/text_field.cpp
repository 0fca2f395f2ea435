/*
 * Keeps the typed text apart from what its label shows, which is the placeholder while the text is
 * empty. Keyboard input changes the text, refreshes the label and then notifies the listener, in
 * that order. Attaching and detaching keep the field's own flag in step with the shared keyboard,
 * whichever side ends the editing.
 */
#include "engine/ui/text_field.h"

#include "engine/render/label.h"
#include "engine/ui/widget_text.h"

namespace eng::ui {

TextField* TextField::create() { return createAutoreleased<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    return createAutoreleased<TextField>(placeholder, fontName, fontSize);
}

TextField::~TextField() {
    // The keyboard holds a plain pointer to this field, so it must be dropped before the field
    // goes. No event is sent.
    SoftKeyboard::getInstance()->detach(this);
    if (_renderer) _renderer->release();
}

bool TextField::init() { return init("", "", _fontSize); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    _renderer = Label::createWithSystemFont("", "", fontSize);
    if (!_renderer) return false;
    _renderer->retain();
    _placeholder = placeholder;
    _fontName = fontName;
    _fontSize = fontSize;
    applyFont(_renderer, _fontName, _fontSize);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    showText();
    setTouchEnabled(true);
    return true;
}

void TextField::showText() {
    // The placeholder is only shown: getString() stays empty.
    _renderer->setString(_text.empty() ? _placeholder : _text);
    updateContentSizeToRenderer();
}

void TextField::setString(const std::string& text) {
    _text = limitCharacters(text, _maxLength);
    showText();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    showText();
}

void TextField::setFontName(const std::string& fontName) {
    _fontName = fontName;
    applyFont(_renderer, _fontName, _fontSize);
    updateContentSizeToRenderer();
}

void TextField::setFontSize(float size) {
    _fontSize = size;
    applyFont(_renderer, _fontName, _fontSize);
    updateContentSizeToRenderer();
}

void TextField::setMaxLength(int length) {
    _maxLength = length;
    // Cuts the present text to the new limit: "hello" with a limit of 3 becomes "hel". No event is
    // sent, and raising the limit later does not bring the rest back.
    setString(_text);
}

void TextField::notify(EventType type) {
    if (!_callback) return;
    // Called through a copy, so a listener may replace itself with addEventListener() while it
    // runs.
    EventCallback callback = _callback;
    callback(this, type);
}

void TextField::attachWithIME() {
    if (_attached) return;
    RefHold hold(this);
    // Set before the keyboard is asked. An input that held it is dismissed inside attach(), so its
    // listener hears of that before this one hears of the attachment.
    _attached = true;
    SoftKeyboard::getInstance()->attach(this);
    notify(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    RefHold hold(this);
    // Cleared first, so a nested call returns at once and the event is sent once. After a
    // dismissal the keyboard has already let go, and detach() does nothing.
    _attached = false;
    SoftKeyboard::getInstance()->detach(this);
    notify(EventType::DETACH_WITH_IME);
}

void TextField::keyboardInsertText(const std::string& text) {
    std::string limited = limitCharacters(_text + text, _maxLength);
    // Input that leaves the text unchanged sends no event. With a limit of 5, "abc" plus "def"
    // gives "abcde", and further typing ends here.
    if (limited == _text) return;
    RefHold hold(this);
    _text = limited;
    showText();
    notify(EventType::INSERT_TEXT);
}

void TextField::keyboardDeleteBackward() {
    if (_text.empty()) return;
    RefHold hold(this);
    _text = dropLastCharacter(_text);
    showText();
    notify(EventType::DELETE_BACKWARD);
}

Size TextField::getVirtualRendererSize() const {
    // Zero until init() has made the label.
    return _renderer ? _renderer->getContentSize() : Size::ZERO;
}

void TextField::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    drawText(renderer, this, *_renderer, transform, getContentSize(), _textColor, "TextField");
}

Widget* TextField::createEmptyCopy() const { return TextField::create(); }

void TextField::copyKindProperties(const Widget* model) {
    Widget::copyKindProperties(model);
    auto* field = static_cast<const TextField*>(model);
    _placeholder = field->_placeholder;
    _fontName = field->_fontName;
    _fontSize = field->_fontSize;
    _textColor = field->_textColor;
    _maxLength = field->_maxLength;
    applyFont(_renderer, _fontName, _fontSize);
    // Comes last, as it cuts by the copied limit and measures with the copied font. The listener
    // and the keyboard attachment stay with the model.
    setString(field->_text);
}

}  // namespace eng::ui
