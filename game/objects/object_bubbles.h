#pragma once

#include <string>

#include "game/data/seams/seam.h"

namespace eng {
class Node;
}  // namespace eng

// The bubbles live with the player menus a floor up; known here by name.
class ItemBubble;
class MessageBubble;

// The bubbles objects keep over themselves: the item a visitor asks for and
// the guide's speech bubble. Filled by the app with the player menus'
// bubbles (game/app/wire_objects_floor.cpp); unfilled, no bubble is made.
class ObjectBubbles : public SeamSlot<ObjectBubbles> {
public:
    virtual ~ObjectBubbles() = default;

    // Each bubble's engine node: this floor cannot convert the pointers.
    virtual eng::Node* nodeOf(ItemBubble* bubble);
    virtual eng::Node* nodeOf(MessageBubble* bubble);

    // An empty item bubble, autoreleased.
    virtual ItemBubble* createItemBubble();
    virtual void setItemImage(ItemBubble* bubble, const std::string& itemId);
    // A speech bubble from the shared template, autoreleased.
    virtual MessageBubble* createMessageBubble();
    virtual void setMessage(MessageBubble* bubble, const std::string& text);
};
