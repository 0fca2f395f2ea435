#pragma once

#include <string>

#include "game/objects/actions/action_result.h"

class Obstacle;

namespace player_actions {

// The obstacle's tool from storage used on it: written as "destruct" and
// the obstacle sent on its way out (Obstacle::onDestory). Refused for the
// wrong tool, an obstacle already going, or a tool not in stock (with what
// is missing).
ActionResult clearObstacle(Obstacle* obstacle, const std::string& toolId);

}  // namespace player_actions
