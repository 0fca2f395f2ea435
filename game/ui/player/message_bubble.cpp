#include "game/ui/player/message_bubble.h"

#include <new>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"

namespace {

// The template's "base", retained for the process once read.
eng::Node* templateBase() {
    static eng::Node* base = [] {
        eng::Node* layout = eng::ui::LayoutLoader::createNode(MessageBubble::kLayoutPath);
        eng::Node* found = layout ? layout->getChildByName("base") : nullptr;
        if (found) found->retain();
        return found;
    }();
    return base;
}

}  // namespace

MessageBubble* MessageBubble::createWithTempNode() {
    const eng::Node* base = templateBase();
    if (!base) {
        eng::log("MessageBubble: %s has no base", kLayoutPath);
        return nullptr;
    }
    auto* bubble = new (std::nothrow) MessageBubble();
    if (bubble && bubble->initWithTemplate(*base)) {
        bubble->autorelease();
        return bubble;
    }
    delete bubble;
    return nullptr;
}

bool MessageBubble::initWithTemplate(const eng::Node& base) {
    if (!eng::Node::init()) return false;
    eng::Node* copy = eng::ui::cloneNode(&base);
    if (!copy) return false;
    addChild(copy, 0, "base");
    _message = copy->getChildByName<eng::ui::Text*>("message");
    _base = copy->getChildByName<eng::ui::ImageView*>("bubble_base");
    return true;
}

void MessageBubble::setMessage(const std::string& message) {
    if (!_message) return;
    _message->setString(message);
    if (!_base) return;
    const eng::Size text = _message->getAutoRenderSize();
    const eng::Size fitted(text.width + 2 * kPaddingX, text.height + 2 * kPaddingY);
    _base->ignoreContentAdaptWithSize(false);
    _base->setContentSize(fitted);
    if (eng::Node* copy = getChildByName("base")) copy->setContentSize(fitted);
    _message->setPosition(eng::Vec2(fitted.width / 2, fitted.height / 2));
}
