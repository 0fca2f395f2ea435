/*
 * Turns soft keyboard input into a limited text, drawn by a label over a background picture.
 * openKeyboard() attaches the box to the shared keyboard and endEditing() detaches it; typed and
 * deleted characters pass through changeText(), which stores the new text and tells the delegate.
 * setText() applies the same limit but tells nobody. Both keep _text and the label's string in
 * step, and rely on the label made in init().
 */
#include "engine/ui/edit_box.h"

#include "engine/render/label.h"
#include "engine/ui/widget_text.h"

namespace eng::ui {

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
    return createAutoreleased<EditBox>(size, backgroundFile);
}

EditBox::~EditBox() {
    // Done even when not editing, so the shared keyboard is not left with a destroyed client.
    SoftKeyboard::getInstance()->detach(this);
    if (_renderer) _renderer->release();
}

bool EditBox::init(const Size& size, const std::string& backgroundFile) {
    if (!Widget::init()) return false;
    _renderer = Label::createWithSystemFont("", "", static_cast<float>(_fontSize));
    if (!_renderer) return false;
    _renderer->retain();
    _background.load(backgroundFile, TextureResType::LOCAL);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

void EditBox::setText(const std::string& text) {
    _text = limitCharacters(text, _maxLength);
    _renderer->setString(_text);
}

void EditBox::setFontName(const std::string& fontName) {
    _fontName = fontName;
    applyFont(_renderer, _fontName, static_cast<float>(_fontSize));
}

void EditBox::setFontSize(int size) {
    _fontSize = size;
    applyFont(_renderer, _fontName, static_cast<float>(_fontSize));
}

void EditBox::setMaxLength(int length) {
    _maxLength = length;
    // Cuts the present text at once: "abcdef" with a limit of 4 becomes "abcd", and raising the
    // limit later does not bring the rest back.
    setText(_text);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    RefHold hold(this);
    _editing = true;
    SoftKeyboard::getInstance()->attach(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing(bool returnPressed) {
    if (!_editing) return;
    RefHold hold(this);
    // Cleared before the detach and the callbacks, so a nested endEditing() returns at once and
    // the end is reported once.
    _editing = false;
    SoftKeyboard::getInstance()->detach(this);
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    // _delegate is tested again because the callback above may have cleared it.
    if (returnPressed && _delegate) _delegate->editBoxReturn(this);
}

void EditBox::changeText(const std::string& text) {
    std::string limited = limitCharacters(text, _maxLength);
    // Typing "d" after "abc" with a limit of 3 gives "abc" again, so the delegate hears nothing.
    if (limited == _text) return;
    RefHold hold(this);
    _text = limited;
    _renderer->setString(_text);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

namespace {

// The text without its control characters: C0, DEL and the C1 range
// U+0080-U+009F (UTF-8 0xC2 0x80-0x9F).
std::string withoutControls(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) continue;
        // Both bytes of a C1 character are dropped: 0xC2 0x85 goes, while 0xC2 0xA9 stays because
        // its second byte is above 0x9F. A lone 0xC2 at the end is kept.
        if (byte == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                ++i;
                continue;
            }
        }
        kept.push_back(text[i]);
    }
    return kept;
}

}  // namespace

void EditBox::keyboardInsertText(const std::string& text) {
    // A single line takes no line breaks (the return key ends the editing)
    // nor any other control character, as the platforms' one-line fields.
    changeText(_text + (_inputMode == InputMode::SINGLE_LINE ? withoutControls(text) : text));
}

void EditBox::keyboardDeleteBackward() { changeText(dropLastCharacter(_text)); }

void EditBox::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    _background.draw(renderer, this, transform, getContentSize(), isGrey(), "EditBox");
    const Size& textSize = _renderer->getContentSize();
    // Centred in height only; the text starts at the left edge. A 24 high text in a 40 high box
    // moves up by 8.
    Mat4 centred =
        transform * Mat4::translation(0.0f, (getContentSize().height - textSize.height) * 0.5f);
    drawText(renderer, this, *_renderer, centred, textSize, _fontColor, "EditBoxText");
}

Widget* EditBox::createEmptyCopy() const {
    return EditBox::create(getContentSize(), _background.getFile());
}

void EditBox::copyKindProperties(const Widget* model) {
    Widget::copyKindProperties(model);
    auto* box = static_cast<const EditBox*>(model);
    _fontName = box->_fontName;
    _fontSize = box->_fontSize;
    _fontColor = box->_fontColor;
    _inputMode = box->_inputMode;
    _inputFlag = box->_inputFlag;
    _returnType = box->_returnType;
    _maxLength = box->_maxLength;
    applyFont(_renderer, _fontName, static_cast<float>(_fontSize));
    // Needs _maxLength copied first, since setText() cuts to this box's own limit. The delegate
    // and the editing state are not copied.
    setText(box->_text);
}

}  // namespace eng::ui
