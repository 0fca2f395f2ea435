#pragma once

#include "engine/scene/node.h"

namespace eng::ui {

// A deep copy of any node and its subtree: widgets through Widget::clone(),
// sprites and labels with their pictures and texts, plain nodes as plain
// nodes. A node of another class is copied as a plain node with its common
// properties and children, and logged, so a template never loses a branch
// silently. Null for null.
Node* cloneNode(const Node* model);

// The properties every node has: name, tag, position, anchor, scales,
// rotation, skews, visibility, local and global z, colour, opacity and the
// cascade flags. Not the content size, which some kinds derive, and not the
// children.
void copyNodeProperties(const Node& model, Node* copy);

}  // namespace eng::ui
