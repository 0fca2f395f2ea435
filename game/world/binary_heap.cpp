/*
 * Keeps the node that comes out first at index 0 of an array and restores the order along one path
 * after each change. A new node climbs from the end, a pop lets the former last node sink from the
 * root, and a changed priority moves a node whichever way it must go.
 */
#include "game/world/binary_heap.h"

BinaryHeap::BinaryHeap(int capacity, bool isMaxHeap)
    : _nodes(static_cast<size_t>(capacity > 0 ? capacity : 1)), _isMaxHeap(isMaxHeap) {}

void BinaryHeap::add(BNode* node) {
    if (static_cast<size_t>(_size) == _nodes.size()) _nodes.resize(_nodes.size() * 2);
    place(node, _size);
    up(_size);
    ++_size;
}

void BinaryHeap::add(BNode* node, float priority) {
    node->priority = priority;
    add(node);
}

BNode* BinaryHeap::pop() {
    if (_size == 0) return nullptr;
    BNode* root = at(0);
    --_size;
    if (_size > 0) {
        place(at(_size), 0);
        down(0);
    }
    return root;
}

// The node must already be in this heap, since its stored position picks the slot to move from. An
// equal priority moves nothing.
void BinaryHeap::setValue(BNode* node, float priority) {
    const float old = node->priority;
    node->priority = priority;
    if (before(priority, old)) {
        up(node->position);
    } else if (before(old, priority)) {
        down(node->position);
    }
}

void BinaryHeap::up(int index) {
    BNode* node = at(index);
    while (index > 0) {
        const int parent = (index - 1) / 2;
        if (!before(node->priority, at(parent)->priority)) break;
        place(at(parent), index);
        index = parent;
    }
    place(node, index);
}

void BinaryHeap::down(int index) {
    BNode* node = at(index);
    // Children of index i sit at 2i + 1 and 2i + 2, so those of 1 are 3 and 4.
    for (int left = 2 * index + 1; left < _size; left = 2 * index + 1) {
        const int right = left + 1;
        // A missing right child never wins; ties go to the right one.
        const int child =
            right >= _size || before(at(left)->priority, at(right)->priority) ? left : right;
        if (!before(at(child)->priority, node->priority)) break;
        place(at(child), index);
        index = child;
    }
    place(node, index);
}
