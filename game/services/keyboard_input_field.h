#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/text_field.h"

namespace eng {
class EventListenerTouchOneByOne;
}

// Where the soft keyboard will show, in world space.
struct KeyboardNotificationInfo {
    eng::Rect end;
};

// A node that tells a tap on its tracked node from a drag, and moves its
// content up out of the way when the soft keyboard would cover the tracked
// node.
class KeyboardNotificationLayer : public eng::Node {
public:
    // How far a finger may move between down and up and still tap.
    static constexpr float kTapSlop = 20.0f;

    // A tap on the layer: inside tells whether it landed within the layer's
    // content rectangle.
    virtual void onClickTrackNode(bool inside) = 0;
    // Moves every child up by the overlap when the keyboard's rectangle
    // meets the tracked node's.
    virtual void keyboardWillShow(const KeyboardNotificationInfo& info);

    void onEnter() override;
    void onExit() override;

protected:
    KeyboardNotificationLayer() = default;

    eng::Node* _trackNode = nullptr;  // a child; null until set
    eng::Vec2 _beginPos{-1, -1};      // the touch-down point in the layer's space

private:
    eng::EventListenerTouchOneByOne* _listener = nullptr;  // owned by the dispatcher
};

// A one-line text input with the placeholder "<click here for input>": a tap
// on it opens the soft keyboard, a tap elsewhere closes it.
class KeyboardInputField : public KeyboardNotificationLayer {
public:
    static constexpr const char kPlaceholder[] = "<click here for input>";

    static KeyboardInputField* createWithSize(float width, float height, int fontSize,
                                              const std::string& fontName);
    bool init(float width, float height, int fontSize, const std::string& fontName);

    std::string getText() const;
    void setText(const std::string& text);
    void closeKeyboard();
    // Told about the text field's editing; kept until replaced.
    void setTextFieldDelegate(const eng::ui::TextField::EventCallback& delegate);
    bool hasAttachIME() const;

    void onClickTrackNode(bool inside) override;
    void onEnter() override;

protected:
    KeyboardInputField() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::TextField* _textField = nullptr;  // a child once in the scene
    eng::ui::TextField::EventCallback _delegate;
    int _fontSize = 0;
    std::string _fontName;
    std::string _pendingText;  // set before the text field exists
};
