/*
 * Makes speech bubbles by copying a template node and sizes each one's background to its text.
 * createWithTempNode gets the shared node from tempNode and hands it to initWithTemplate, which
 * copies the children and records the template's text and background sizes. setMessage then has
 * fitToMessage work from those recorded sizes, so growth does not add up from one message to the
 * next.
 */
#include "game/ui/player/message_bubble.h"

#include <cmath>
#include <new>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"
#include "game/services/utils.h"

namespace {

// The area a text needs over its one-line size, for the lines it will wrap
// into in a bubble shaped like the template's.
constexpr float kAreaMargin = 1.6f;

}  // namespace

eng::Node* MessageBubble::tempNode() {
    static eng::Node* base = [] {
        eng::Node* layout = eng::ui::LayoutLoader::createNode(kLayoutPath);
        eng::Node* found = layout ? layout->getChildByName("base") : nullptr;
        // The layout itself is not kept, so without this the node could go with it. A null result
        // is stored too: the read is not tried again.
        if (found) found->retain();
        return found;
    }();
    return base;
}

MessageBubble* MessageBubble::createWithTempNode() {
    const eng::Node* base = tempNode();
    if (!base) {
        eng::log("MessageBubble: %s has no base", kLayoutPath);
        return nullptr;
    }
    auto* bubble = new (std::nothrow) MessageBubble();
    if (bubble && bubble->initWithTemplate(*base)) {
        bubble->autorelease();
        return bubble;
    }
    eng::log("MessageBubble: the copy of %s cannot be made", kLayoutPath);
    // Not yet autoreleased, so it is deleted by hand; after a failed allocation the pointer is
    // null and delete does nothing.
    delete bubble;
    return nullptr;
}

bool MessageBubble::initWithTemplate(const eng::Node& base) {
    if (!eng::ui::Widget::init()) return false;
    setContentSize(base.getContentSize());
    setAnchorPoint(base.getAnchorPoint());
    for (const eng::Node* child : base.getChildren()) {
        eng::Node* copy = eng::ui::cloneNode(child);
        if (!copy) return false;
        addChild(copy);
    }
    setTouchEnabled(false);
    setSwallowTouches(true);
    _base = getChildByName<eng::ui::ImageView*>("bubble_base");
    _message = getChildByName<eng::ui::Text*>("message");
    if (_base) _baseBubbleSize = _base->getContentSize();
    if (_message) {
        _message->setLineSpacing(kLineSpacing);
        Utils::setFontStyle(_message);
        _baseTextSize = _message->getContentSize();
    }
    return true;
}

void MessageBubble::setMessage(const std::string& message) {
    _messageString = message;
    if (!_message) return;
    _message->setString(message);
    fitToMessage();
}

void MessageBubble::fitToMessage() {
    const eng::Size rendered = _message->getAutoRenderSize();
    // A text rendered at 500 by 32 needs 500 * (32 + 8) * 1.6 = 32000. Over a template area of 200
    // by 40, or 8000, that is four times as much, so k is 2: the text gets 400 by 80 and the
    // background 440 by 120.
    const float needed = rendered.width * (rendered.height + kLineSpacing) * kAreaMargin;
    const float baseArea = _baseTextSize.width * _baseTextSize.height;
    if (baseArea > 0 && needed > baseArea) {
        // Grown in both directions alike, so a long text keeps the
        // template's shape.
        const float k = std::sqrt(needed / baseArea);
        const eng::Size text(_baseTextSize.width * k, _baseTextSize.height * k);
        _message->setTextAreaSize(text);
        if (_base) {
            _base->ignoreContentAdaptWithSize(false);
            _base->setContentSize(eng::Size(text.width + kGrownMargin, text.height + kGrownMargin));
        }
        return;
    }
    // A short text after a long one takes the bubble back to the template's sizes.
    _message->setTextAreaSize(_baseTextSize);
    if (_base) {
        _base->ignoreContentAdaptWithSize(false);
        _base->setContentSize(_baseBubbleSize);
    }
}
