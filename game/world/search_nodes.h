#pragma once

// An element of BinaryHeap: its priority and its current place in the heap,
// which lets a priority change in place.
class BNode {
public:
    explicit BNode(float priority = 0.0f) : priority(priority) {}

    float priority;
    int position = 0;
};

// One cell of a path search on the diamond view of a grid.
class MNode : public BNode {
public:
    static constexpr int OPEN = 0;
    static constexpr int CLOSED = 1;
    static constexpr int UNVISITED = 2;

    MNode() : BNode(0.0f) { reset(); }

    void reset() {
        state = UNVISITED;
        parent = nullptr;
        x = 0;
        y = 0;
        f = 0.0f;
        g = 0.0f;
    }

    int state = UNVISITED;
    MNode* parent = nullptr;  // none for the start
    int x = 0;                // diamond column
    int y = 0;                // diamond row
    float f = 0.0f;           // cost so far plus the estimate to the goal
    float g = 0.0f;           // cost so far
};
