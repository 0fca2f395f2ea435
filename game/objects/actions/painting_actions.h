#pragma once

#include "game/objects/actions/action_result.h"

class PaintableBuilding;

namespace player_actions {

// Part n (from 1) of the building painted: 1 experience, any level reached,
// and one "paint" action. Refused once the building is launched, for a part
// it has not, or one already painted.
ActionResult paintPart(PaintableBuilding* building, int part);

}  // namespace player_actions
