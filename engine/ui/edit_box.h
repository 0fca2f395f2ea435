#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/ui/soft_keyboard.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace eng {

class Label;

namespace ui {

class EditBox;

// Told about editing, on the main thread. Ending with the return key
// reports editBoxEditingDidEnd, then editBoxReturn.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* box) = 0;
};

// A one-box text input over a stretched background picture. A tap on it
// (a release inside) opens the soft keyboard, as openKeyboard() does;
// typing goes through SoftKeyboard. Touch is on by default; anchor
// (0.5, 0.5); the content size is the given size.
class EditBox : public Widget, public KeyboardClient {
public:
    // Values as the platform keyboards number them.
    // A single line drops every control character typed, line breaks too.
    enum class InputMode { ANY = 0, SINGLE_LINE = 6 };
    enum class InputFlag { NONE = -1, INITIAL_CAPS_SENTENCE = 3 };
    enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2 };

    static EditBox* create(const Size& size, const std::string& backgroundFile);
    ~EditBox() override;
    bool init(const Size& size, const std::string& backgroundFile);

    // Cut to the maximum length.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    // A name ending in ".ttf" or a system font; the default system font
    // when empty.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }
    void setFontColor(const Color4B& color) { _fontColor = color; }
    const Color4B& getFontColor() const { return _fontColor; }

    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag) { _inputFlag = flag; }
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    // In characters (code points), not bytes; 0 or less for no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    // Not owned; clear it before the delegate goes.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // Begins editing as a tap would; nothing while editing.
    void openKeyboard();
    // Ends editing without a return.
    void closeKeyboard() { endEditing(false); }
    bool isEditing() const { return _editing; }

    void keyboardInsertText(const std::string& text) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override { endEditing(true); }
    void keyboardDismissed() override { endEditing(false); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    EditBox() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    using Widget::init;
    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;
    void onClicked() override { openKeyboard(); }

private:
    void changeText(const std::string& text);
    void endEditing(bool returnPressed);

    WidgetPicture _background;
    Label* _renderer = nullptr;  // retained; never in the scene graph
    std::string _text;
    std::string _fontName;
    int _fontSize = 20;
    Color4B _fontColor;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::NONE;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    int _maxLength = 0;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

}  // namespace ui
}  // namespace eng
