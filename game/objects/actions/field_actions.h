#pragma once

#include <string>

#include "game/objects/actions/action_result.h"

class FarmSlot;

namespace player_actions {

// A seed of the crop from storage sown on the player's empty field, its
// job written as "produce".
ActionResult plantCrop(FarmSlot* field, const std::string& cropId);

// The ripe crop of the player's field into storage, written as "harvest",
// and the field's queue emptied; refused when the store has no room. The
// crop's own animation is the caller's.
ActionResult harvestField(FarmSlot* field);

}  // namespace player_actions
