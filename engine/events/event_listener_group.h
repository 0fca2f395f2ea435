#pragma once

#include <vector>

namespace eng {

class EventListener;
class Node;

// The registered listeners of one kind of event (touches, keys, or one custom
// event name) and the cached order in which they are served:
//   1. fixed priorities below 0, ascending;
//   2. scene-graph listeners, front to back;
//   3. fixed priority 0, then above 0, ascending.
// Equal fixed priorities keep their previous relative order, which is
// registration order at first. Holds no references: the dispatcher does.
class EventListenerGroup {
public:
    void add(EventListener* listener);
    void remove(EventListener* listener);
    // A fixed listener's priority changed.
    void markPrioritiesChanged() { _fixedNeedSort = true; }

    // The scene-graph part is recomputed when listeners came or went, or on
    // request: nodes tell nobody when they move in the tree, so callers refresh
    // it at the start of each gesture.
    const std::vector<EventListener*>& serviceOrder(const Node* root, bool refreshSceneGraph);

    // Every listener, fixed then scene-graph.
    std::vector<EventListener*> listeners() const;

private:
    void sortSceneGraph(const Node* root);

    std::vector<EventListener*> _fixed;       // in fixed service order once sorted
    std::vector<EventListener*> _sceneGraph;  // in registration order
    std::vector<EventListener*> _sceneGraphOrder;
    std::vector<EventListener*> _order;
    bool _fixedNeedSort = false;
    bool _sceneGraphNeedSort = false;
    bool _orderStale = false;
};

}  // namespace eng
