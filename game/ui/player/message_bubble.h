#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// The guide's small speech bubble. Each bubble is a copy of the "base"
// widget of one template layout, read once and kept for later bubbles; its
// background grows with a text larger than the template's.
class MessageBubble : public eng::ui::Widget {
public:
    static constexpr const char kLayoutPath[] = "UI/message_bubble.csb";
    static constexpr const char kDefaultMessage[] = "default";
    static constexpr float kLineSpacing = 8.0f;
    // The background's margin round a grown text, in both directions.
    static constexpr float kGrownMargin = 40.0f;

    // A new bubble, autoreleased; null (logged) when the template cannot be
    // read, has no "base" or the copy cannot be made.
    static MessageBubble* createWithTempNode();
    // The template's size, anchor and a copy of its children; takes no
    // touches itself but keeps those it is given from what lies beneath.
    virtual bool initWithTemplate(const eng::Node& base);

    // Shows the text in "message" and sizes the bubble round it.
    void setMessage(const std::string& message);
    const std::string& getMessage() const { return _messageString; }
    eng::ui::Text* getMessageText() const { return _message; }
    eng::ui::ImageView* getBubbleBase() const { return _base; }
    const eng::Size& getBaseTextSize() const { return _baseTextSize; }
    const eng::Size& getBaseBubbleSize() const { return _baseBubbleSize; }

protected:
    MessageBubble() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The template's "base", read once and retained for the process; null
    // when the template cannot be read or has none.
    static eng::Node* tempNode();
    void fitToMessage();

    eng::ui::Text* _message = nullptr;    // a child
    eng::ui::ImageView* _base = nullptr;  // a child
    eng::Size _baseBubbleSize;
    eng::Size _baseTextSize;
    std::string _messageString = kDefaultMessage;
};
