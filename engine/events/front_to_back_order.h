#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Node;

// The reverse of draw order: higher global z first; within equal global z,
// the node drawn later first. Draw order within a parent is its children with
// negative local z, the parent itself, then its other children, so a child
// drawn above its parent comes before it. Returns indices into `nodes`; nodes
// that are not in root's tree are left out, and repeated nodes keep their
// input order. Costs the depth and the sibling counts along each node's path,
// not the size of the tree.
std::vector<size_t> frontToBackOrder(const std::vector<Node*>& nodes, const Node* root);

}  // namespace eng
