#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/ui/soft_keyboard.h"
#include "engine/ui/widget.h"

namespace eng {

class Label;

namespace ui {

// A bare text input that shows its placeholder while empty. A tap on it
// attaches it to the soft keyboard. Touch is on by default; anchor
// (0.5, 0.5); the content size follows the shown text unless content
// adaption is off.
class TextField : public Widget, public KeyboardClient {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    ~TextField() override;
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    // Cut to the maximum length.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // In characters (code points); 0 or less for no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    void addEventListener(const EventCallback& callback) { _callback = callback; }
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }

    void keyboardInsertText(const std::string& text) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override { detachWithIME(); }
    void keyboardDismissed() override { detachWithIME(); }

    Size getVirtualRendererSize() const override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TextField() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;
    void onClicked() override { attachWithIME(); }

private:
    void showText();
    void notify(EventType type);

    Label* _renderer = nullptr;  // retained; shows the text or the placeholder
    std::string _text;
    std::string _placeholder;
    std::string _fontName;
    float _fontSize = 20.0f;
    Color4B _textColor;
    int _maxLength = 0;
    bool _attached = false;
    EventCallback _callback;
};

}  // namespace ui
}  // namespace eng
