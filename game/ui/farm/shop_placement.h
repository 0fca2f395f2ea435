#pragma once

#include <string>

#include "engine/core/vec2.h"

class GameObject;
class Ranch;

// What the build shop does when the player drops a bought object on a tile
// of the farm, a stored decoration back on the map or an animal on its pen: the doors in
// game/objects/actions/placing_actions.h, with the refusal as text.
//
// The shop's pages and the drag itself come with the build shop; this is
// the drop they end in.
namespace shop_placement {

// The object placed, or null with the reason in refusal (nothing changed).
GameObject* buyAndPlace(const std::string& modelId, const eng::Vec2& tile, std::string* refusal);

// A decoration waiting in the store placed on the tile free of charge; null
// with the reason in refusal (nothing changed).
GameObject* placeFromStore(const std::string& modelId, const eng::Vec2& tile, std::string* refusal);

// The pen's animal dropped on the pen; false with the reason in refusal
// (nothing changed).
bool buyAnimal(Ranch* ranch, std::string* refusal);

}  // namespace shop_placement
