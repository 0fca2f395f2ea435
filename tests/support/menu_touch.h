#pragma once

#include <string>

namespace eng {
class Node;
}

namespace farmtest {

// The node of a menu on the running scene by its path, by the scripted
// player's rule (desktop/script/menu_path.h: "Menu/child/...", each name
// searched in the subtree of the one before, the node and its ancestors
// shown); null after a test failure naming why. Link farm_menu_test_support.
eng::Node* findMenuChild(const std::string& path);

}  // namespace farmtest
