#include "tests/game/world/world_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/services/utils.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"
#include "tests/support/scoped_search_path.h"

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
    farmtest::ScopedSearchPath fixtures(std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) +
                                        "/tests/game/world/fixtures/");
    return eng::TileMap::create("small_farm.json");
}

SmallFarmOnStage putSmallFarmOnStage() {
    SmallFarmOnStage farm;
    eng::TileMap* map = loadSmallFarmMap();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!map || !scene) return farm;
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->setMap(map);
    world->setWorldMapManager(4, 6);
    eng::Node* root = eng::Node::create();
    scene->addChild(map);
    scene->addChild(root);
    world->setMapRoot(root);
    Virtual3DBounding::initBoundingSystem(Utils::getIsometricStaggeredMapWidth(map),
                                          4 * Utils::getIsometricStaggeredMapHeight(map), 107.3f);
    farm.map = map;
    farm.layer = map->getLayer("Tile Layer 1");
    farm.root = root;
    return farm;
}

}  // namespace farmtest
