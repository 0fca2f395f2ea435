#pragma once

#include <cstddef>
#include <vector>

#include "game/world/search_nodes.h"

// An array-backed binary heap of BNode pointers (not owned), smallest
// priority first unless made a max-heap. Each node knows its place, so its
// priority can change in place.
class BinaryHeap {
public:
    BinaryHeap(int capacity, bool isMaxHeap);

    // Grows (doubling) when full.
    void add(BNode* node);
    void add(BNode* node, float priority);
    // The root, or null when the heap is empty.
    BNode* pop();
    // Stores the new priority and moves the node to its place.
    void setValue(BNode* node, float priority);
    int getSize() const { return _size; }
    void clear() { _size = 0; }

private:
    // Whether priority a comes out before priority b.
    bool before(float a, float b) const { return _isMaxHeap ? a > b : a < b; }
    void up(int index);
    void down(int index);
    void place(BNode* node, int index) {
        _nodes[static_cast<size_t>(index)] = node;
        node->position = index;
    }
    BNode* at(int index) const { return _nodes[static_cast<size_t>(index)]; }

    std::vector<BNode*> _nodes;  // its size is the capacity
    bool _isMaxHeap;
    int _size = 0;
};
