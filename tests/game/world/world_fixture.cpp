#include "tests/game/world/world_fixture.h"

#include <cstdlib>

#include "engine/tilemap/tile_map.h"

namespace farmtest {

eng::TileMap* loadSmallFarmMap() {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    return eng::TileMap::create(std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) +
                                "/tests/game/world/fixtures/small_farm.json");
}

}  // namespace farmtest
