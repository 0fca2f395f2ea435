// The bubbles' unfilled behaviour: none is made.
#include "game/objects/object_bubbles.h"

eng::Node* ObjectBubbles::nodeOf(ItemBubble*) { return nullptr; }
eng::Node* ObjectBubbles::nodeOf(MessageBubble*) { return nullptr; }

ItemBubble* ObjectBubbles::createItemBubble() {
    logUnfilledSeam("ObjectBubbles::createItemBubble");
    return nullptr;
}

MessageBubble* ObjectBubbles::createMessageBubble() {
    logUnfilledSeam("ObjectBubbles::createMessageBubble");
    return nullptr;
}

// Only bubbles this seam made reach these, and an unfilled seam makes none.
void ObjectBubbles::setItemImage(ItemBubble*, const std::string&) {}
void ObjectBubbles::setMessage(MessageBubble*, const std::string&) {}
