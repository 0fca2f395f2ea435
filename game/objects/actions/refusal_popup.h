#pragma once

#include "game/objects/actions/action_result.h"

namespace eng {
class Node;
}

namespace player_actions {

// The refusal's text in the floating popup over the node, when its reason
// is a text key for the player; other refusals are shown nothing.
void popupRefusal(const ActionResult& result, eng::Node* over);

}  // namespace player_actions
