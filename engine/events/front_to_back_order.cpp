#include "engine/events/front_to_back_order.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {

namespace {

// A parent is drawn between its negative-z children and the others, so it
// takes the slot right after the last negative one.
size_t ownSlot(const Node* node) {
    const auto& children = node->getChildren().raw();
    auto firstNonNegative = std::partition_point(
        children.begin(), children.end(), [](const Node* c) { return c->getLocalZOrder() < 0; });
    return static_cast<size_t>(firstNonNegative - children.begin());
}

size_t slotInParent(const Node* node) {
    const Node* parent = node->getParent();
    size_t index = static_cast<size_t>(parent->getChildren().getIndex(const_cast<Node*>(node)));
    return index < ownSlot(parent) ? index : index + 1;
}

// Lexicographic order of these keys is the scene traversal order. Empty when
// the node is not in root's tree.
std::vector<size_t> traversalKey(const Node* node, const Node* root) {
    std::vector<size_t> key{ownSlot(node)};
    const Node* n = node;
    for (; n != root && n->getParent(); n = n->getParent()) key.push_back(slotInParent(n));
    if (n != root) return {};
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<size_t> frontToBackOrder(const std::vector<Node*>& nodes, const Node* root) {
    struct Entry {
        size_t index;
        float globalZ;
        std::vector<size_t> key;
    };
    std::vector<Entry> entries;
    entries.reserve(nodes.size());
    if (root) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            std::vector<size_t> key = traversalKey(nodes[i], root);
            if (!key.empty()) entries.push_back({i, nodes[i]->getGlobalZOrder(), std::move(key)});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        return a.key > b.key;
    });
    std::vector<size_t> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.index);
    return order;
}

}  // namespace eng
