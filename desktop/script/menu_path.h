#pragma once

#include <string>

#include "engine/core/vec2.h"

namespace eng {
class Node;
}

// Names a node of a menu the way a tester reads a layout: "Menu/child/..."
// by names alone. Each name after the first is searched depth first in the
// whole subtree of the node found for the name before it, so the layout's
// panels in between need not be spelled out and a reshuffled layout keeps
// its paths.
namespace menupath {

// Where each name is searched: in the whole subtree of the node found
// before it (menus touched by name), or among that node's children only (a
// layout table, which must find the names as the menu's code does, parent by
// parent).
enum class Reach { subtree, children };

// The node at the path below root, the first name searched below root too;
// null with the reason in error (a malformed path, or the first name that is
// not found, with the path up to it).
eng::Node* findBelow(eng::Node* root, const std::string& path, std::string* error,
                     Reach reach = Reach::subtree);

// The node at the path on the running scene: the first name is a child of
// the scene itself (the menu), the rest as findBelow. A finger touches only
// what shows, so a node that is hidden, or has a hidden ancestor, is refused
// too, with that ancestor named.
eng::Node* findOnScene(const std::string& path, std::string* error);

// Where a finger touches the node: the middle of its content box, in world
// (design) points.
eng::Vec2 worldCentreOf(const eng::Node* node);

}  // namespace menupath
