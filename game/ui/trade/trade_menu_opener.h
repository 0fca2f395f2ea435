#pragma once

namespace eng {
class Node;
}  // namespace eng

// Adds the menu to the running scene at the on-click menu z-order under the
// name, unless one of that name is open; null without a running scene or
// when one is open. The menus that are not built yet open through it.
eng::Node* openTradeMenu(eng::Node* menu, const char* name);
// The same with an empty node standing in for the menu.
eng::Node* openTradeMenuPlaceholder(const char* name);
