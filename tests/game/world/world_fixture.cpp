#include "tests/game/world/world_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/tilemap/tile_map.h"

namespace farmtest {

namespace {

// Objects a test makes with create() and never parents wait in the
// autorelease pool for the end of a frame that a plain test never runs;
// the pool is drained when the program's tests are over, so the leak
// checker sees them freed.
class DrainAutoreleasePool : public ::testing::Environment {
public:
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }
};

const ::testing::Environment* const kDrainAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new DrainAutoreleasePool);

}  // namespace

eng::TileMap* loadSmallFarmMap() {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    return eng::TileMap::create(std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) +
                                "/tests/game/world/fixtures/small_farm.json");
}

}  // namespace farmtest
