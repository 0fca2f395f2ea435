/*
 * Each function passes its arguments on to player_actions, copies the reason into refusal when the
 * result tests false, and returns the placed object or the ok flag.
 */
#include "game/ui/farm/shop_placement.h"

#include "game/objects/actions/placing_actions.h"

namespace shop_placement {

GameObject* buyAndPlace(const std::string& modelId, const eng::Vec2& tile, std::string* refusal) {
    GameObject* placed = nullptr;
    const ActionResult bought = player_actions::buyAndPlace(modelId, tile, &placed);
    // Written on a refusal alone: after a success the caller's string keeps what it held before.
    if (!bought) *refusal = bought.reason;
    return placed;
}

GameObject* placeFromStore(const std::string& modelId, const eng::Vec2& tile,
                           std::string* refusal) {
    GameObject* placed = nullptr;
    const ActionResult taken = player_actions::placeFromStore(modelId, tile, &placed);
    if (!taken) *refusal = taken.reason;
    return placed;
}

bool buyAnimal(Ranch* ranch, std::string* refusal) {
    const ActionResult bought = player_actions::buyAnimal(ranch);
    if (!bought) *refusal = bought.reason;
    return bought.ok;
}

}  // namespace shop_placement
