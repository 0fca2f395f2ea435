#pragma once

#include <string>

#include "game/objects/actions/action_result.h"

class Ranch;
class RanchAnimal;

namespace player_actions {

// The feed from storage given to a hungry animal of the pen: its product's
// job written as "produce" and the animal set eating.
ActionResult feedAnimal(Ranch* ranch, RanchAnimal* animal, const std::string& feedId);

// The finished animal's product collected: refused when the store has no
// room; otherwise the animal enters its harvest, which stores the product
// (takeAnimalProduct).
ActionResult collectAnimal(Ranch* ranch, RanchAnimal* animal);

// The animal's product into storage, written as "harvest" of its job, and
// the job cleared; what the harvest state does on entering.
void takeAnimalProduct(RanchAnimal* animal);

}  // namespace player_actions
