#pragma once

namespace eng {

class Node;

// Routes touches, keys and custom events to listeners.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // Removes every listener registered for the node (scene-graph or fixed
    // priority); with recursive, also its descendants'.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
};

}  // namespace eng
