#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// A speech bubble, for the guide's hints. Each bubble holds a copy of the
// "base" node of one template layout, read once and kept for later bubbles.
class MessageBubble : public eng::Node {
public:
    static constexpr const char kLayoutPath[] = "UI/message_bubble.csb";
    // The padding round the text inside the background.
    static constexpr float kPaddingX = 24.0f;
    static constexpr float kPaddingY = 20.0f;

    // A new bubble, autoreleased; null (logged) when the template cannot be
    // read or has no "base".
    static MessageBubble* createWithTempNode();
    bool initWithTemplate(const eng::Node& base);

    // Shows the text in the "message" label and fits "bubble_base" round it.
    void setMessage(const std::string& message);
    eng::ui::Text* getMessageText() const { return _message; }
    eng::ui::ImageView* getBubbleBase() const { return _base; }

protected:
    MessageBubble() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::Text* _message = nullptr;    // a child of the copy
    eng::ui::ImageView* _base = nullptr;  // a child of the copy
};
