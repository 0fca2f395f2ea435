#pragma once

namespace eng {
class Node;
}  // namespace eng

// Adds a placeholder menu of the name to the running scene at the on-click
// menu z-order, unless one is open; null without a running scene or when
// one is open. The trade menus that are not built yet open through it.
eng::Node* openTradeMenuPlaceholder(const char* name);
