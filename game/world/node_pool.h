#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/world/search_nodes.h"

// Recycles search nodes between searches instead of freeing them. The pool
// owns every node it ever made.
class NodePool {
public:
    explicit NodePool(int reserve);
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // The most recently freed node, or a new one when none is free. Its
    // fields are as it was freed: callers set what they use.
    MNode* obtain();
    void free(MNode* node) { _free.push_back(node); }

private:
    std::vector<std::unique_ptr<MNode>> _made;
    std::vector<MNode*> _free;
};
