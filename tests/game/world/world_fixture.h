#pragma once

#include <string>

namespace eng {
class Node;
class TileMap;
class TileMapLayer;
}  // namespace eng

namespace farmtest {

// The small map of tests/game/world/fixtures/small_farm.json: 4 columns x 6
// rows of 192 x 96 tiles. Its "tile_can_use" layer paints these tiles
// (row 0 at the top):
//   row 0  . . . .
//   row 1  . # # .
//   row 2  # # # #
//   row 3  # # . #
//   row 4  . # # #
//   row 5  . . . .
// Autoreleased; null when the file cannot be read.
eng::TileMap* loadSmallFarmMap();

// The small map in the running scene with a map root beside it, both at the
// origin so map, layer and world points are the same; the world object
// manager holds the map, its 4 x 6 grid and the root, and the depth boxes'
// ground system fits the map. All null when the map cannot be read.
struct SmallFarmOnStage {
    eng::TileMap* map = nullptr;
    eng::TileMapLayer* layer = nullptr;  // "Tile Layer 1"
    eng::Node* root = nullptr;
};
SmallFarmOnStage putSmallFarmOnStage();

}  // namespace farmtest
