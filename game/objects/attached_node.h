#pragma once

#include "engine/scene/node.h"

// A node kept by another that does not own its place in the scene: retained,
// so it never dangles, and forgotten as soon as it has left its parent, so a
// menu that someone else removed is never touched again.
//
// T may be a type this floor knows only by name (a menu from a floor above):
// then the keeper hands over the node as well, since only the floor that
// defines T can convert one to the other.
template <class T>
class AttachedNode {
public:
    AttachedNode() = default;
    ~AttachedNode() { clear(); }
    AttachedNode(const AttachedNode&) = delete;
    AttachedNode& operator=(const AttachedNode&) = delete;

    // The kept object while it is still in a parent; null otherwise.
    T* get() { return node() ? _typed : nullptr; }
    // Its engine node, under the same rule.
    eng::Node* node() {
        if (_node && !_node->getParent()) clear();
        return _node;
    }
    // For a T this floor defines.
    void reset(T* typed) { reset(typed, typed); }
    // node is typed's own node; a null in either keeps nothing.
    void reset(T* typed, eng::Node* node) {
        if (!typed || !node) node = nullptr;
        if (node) node->retain();
        clear();
        _typed = node ? typed : nullptr;
        _node = node;
    }
    void clear() {
        if (_node) _node->release();
        _node = nullptr;
        _typed = nullptr;
    }

private:
    T* _typed = nullptr;
    eng::Node* _node = nullptr;
};
