/*
 * Serves nodes from the free list first and makes a new one only when that list is empty.
 */
#include "game/world/node_pool.h"

NodePool::NodePool(int reserve) {
    if (reserve > 0) {
        _made.reserve(static_cast<size_t>(reserve));
        _free.reserve(static_cast<size_t>(reserve));
    }
}

MNode* NodePool::obtain() {
    if (!_free.empty()) {
        MNode* node = _free.back();
        _free.pop_back();
        return node;
    }
    // The vector may move its pointers as it grows, but the nodes stay put, so those handed out
    // remain valid.
    _made.push_back(std::make_unique<MNode>());
    return _made.back().get();
}
