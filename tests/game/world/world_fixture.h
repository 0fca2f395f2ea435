#pragma once

#include <string>

namespace eng {
class TileMap;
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

}  // namespace farmtest
