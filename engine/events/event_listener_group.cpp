/*
 * Keeps fixed-priority and scene-graph listeners in two lists and merges them into one cached
 * service order. Adding or removing a listener edits a list and sets a flag; the next serviceOrder
 * call sorts what is flagged and rebuilds the merged list.
 */
#include "engine/events/event_listener_group.h"

#include <algorithm>

#include "engine/events/event_listener.h"
#include "engine/events/front_to_back_order.h"

namespace eng {

namespace {
void erase(std::vector<EventListener*>& listeners, EventListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}
}  // namespace

void EventListenerGroup::add(EventListener* listener) {
    if (listener->_sceneGraph) {
        _sceneGraph.push_back(listener);
        _sceneGraphNeedSort = true;
    } else {
        _fixed.push_back(listener);
        _fixedNeedSort = true;
    }
}

void EventListenerGroup::remove(EventListener* listener) {
    if (listener->_sceneGraph) {
        erase(_sceneGraph, listener);
        // _sceneGraphOrder still holds the removed pointer until the next sort clears it.
        _sceneGraphNeedSort = true;
    } else {
        erase(_fixed, listener);
        // Erasing keeps the relative order of _fixed, so merging again is enough.
        _orderStale = true;
    }
}

const std::vector<EventListener*>& EventListenerGroup::serviceOrder(const Node* root,
                                                                    bool refreshSceneGraph) {
    // With A at 1 and B and C at 2, changing A to 2 leaves the order A, B, C.
    if (_fixedNeedSort) {
        // Stable over the previous order, so ties keep their relative place.
        std::stable_sort(_fixed.begin(), _fixed.end(), [](const auto* a, const auto* b) {
            return a->_fixedPriority < b->_fixedPriority;
        });
        _fixedNeedSort = false;
        _orderStale = true;
    }
    if (_sceneGraphNeedSort || (refreshSceneGraph && !_sceneGraph.empty())) {
        sortSceneGraph(root);
        _sceneGraphNeedSort = false;
        _orderStale = true;
    }
    if (_orderStale) {
        // Needs _fixed sorted, as ensured above. For priorities -2, 0, 3 and scene-graph listeners
        // A, B the result is -2, A, B, 0, 3.
        auto firstNonNegative =
            std::partition_point(_fixed.begin(), _fixed.end(),
                                 [](const EventListener* l) { return l->_fixedPriority < 0; });
        _order.assign(_fixed.begin(), firstNonNegative);
        _order.insert(_order.end(), _sceneGraphOrder.begin(), _sceneGraphOrder.end());
        _order.insert(_order.end(), firstNonNegative, _fixed.end());
        _orderStale = false;
    }
    return _order;
}

void EventListenerGroup::sortSceneGraph(const Node* root) {
    std::vector<Node*> nodes;
    nodes.reserve(_sceneGraph.size());
    for (const EventListener* listener : _sceneGraph) nodes.push_back(listener->_node);
    _sceneGraphOrder.clear();
    // Works with indices rather than nodes because two listeners may share a node; nodes[i]
    // belongs to _sceneGraph[i].
    for (size_t index : frontToBackOrder(nodes, root)) {
        _sceneGraphOrder.push_back(_sceneGraph[index]);
    }
}

std::vector<EventListener*> EventListenerGroup::listeners() const {
    std::vector<EventListener*> all = _fixed;
    all.insert(all.end(), _sceneGraph.begin(), _sceneGraph.end());
    return all;
}

}  // namespace eng
