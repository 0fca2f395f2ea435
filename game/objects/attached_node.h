#pragma once

#include "engine/scene/node.h"

// A node kept by another that does not own its place in the scene: retained,
// so it never dangles, and forgotten as soon as it has left its parent, so a
// menu that someone else removed is never touched again.
template <class T>
class AttachedNode {
public:
    AttachedNode() = default;
    ~AttachedNode() { reset(nullptr); }
    AttachedNode(const AttachedNode&) = delete;
    AttachedNode& operator=(const AttachedNode&) = delete;

    // The node while it is still in a parent; null otherwise.
    T* get() {
        if (_node && !_node->getParent()) reset(nullptr);
        return _node;
    }
    void reset(T* node) {
        if (node) node->retain();
        if (_node) _node->release();
        _node = node;
    }

private:
    T* _node = nullptr;
};
