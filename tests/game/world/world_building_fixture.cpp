/*
 * Puts the process-wide world state into a known condition before each test and empties it
 * afterwards, because the world manager, the storage manager, the file lookup and several globals
 * outlive a single test. The helpers read the built farm back by node name and grid tile, or feed
 * recorded server bundles into the world's lists. A bundle or record must be loaded after SetUp
 * and before the world is built.
 */
#include "tests/game/world/world_building_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/autorelease_pool.h"
#include "engine/resources/file_utils.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/bundle_data_handler.h"
#include "game/world/game_object.h"
#include "game/world/map_manager.h"
#include "game/world/staggered_map.h"

namespace farmtest {

namespace {

std::string sourceDir() {
    // The environment variable wins over the path fixed at build time, so the tests can run
    // against a source tree that lies elsewhere.
    const char* root = std::getenv("FARM_SOURCE_DIR");
    return root ? root : FARM_SOURCE_DIR_DEFAULT;
}

}  // namespace

void WorldBuildingTest::SetUp() {
    eng::FileUtils::getInstance()->setResourceRoot(sourceDir() +
                                                   "/tests/game/world/fixtures/farm_map");
    eng::FileUtils::getInstance()->setSearchPaths({});
    // The world id matches the one addRecord writes into its records.
    account_user_id = "u1";
    _worldID = "u1-farm";
    _debug = false;
}

// Player and visited farm are both emptied, whichever of them the test built, and the pool is
// drained last so that objects released by the steps above can go too.
void WorldBuildingTest::TearDown() {
    _debug = false;
    WorldObjectManager* w = world();
    w->getWorldObjectList().clear();
    w->getOtherWorldObjectList().clear();
    w->setMapRoot(nullptr);
    w->setMap(nullptr);
    w->setMapLayer(nullptr);
    w->setOtherWorldMapRoot(nullptr);
    w->setOtherWorldMap(nullptr);
    w->setOtherWorldMapLayer(nullptr);
    w->setWorldMapManager(0, 0);
    w->cleanWorldObjectData();
    w->cleanOtherWorldObjectData();
    w->setDestructionList({});
    w->setOtherWorldDestructionList({});
    w->setIsWorldReady(false);
    // The storage manager shares its barn and silo info with the buildings, so it must not carry
    // those pointers into the next test.
    StorageDataManager::getInstance()->setBarnInfo(nullptr);
    StorageDataManager::getInstance()->setSiloInfo(nullptr);
    account_user_id.clear();
    eng::FileUtils::getInstance()->setResourceRoot("");
    eng::AutoreleasePool::getInstance()->drain();
}

std::vector<std::string> WorldBuildingTest::objectNames(eng::Node* root) {
    std::vector<std::string> names;
    for (eng::Node* child : root->getChildren()) {
        // The map and its scenery are children of the same root; the cast leaves only world
        // objects.
        if (dynamic_cast<GameObject*>(child)) names.push_back(child->getName());
    }
    return names;
}

GameObject* WorldBuildingTest::occupant(int x, int y) const {
    const StaggeredCell* cell = world()->getWorldMapManager()->getStaggeredMap()->getCell(x, y);
    return cell ? cell->getGameObject() : nullptr;
}

void WorldBuildingTest::expectOwnBundleObjectsStand() const {
    eng::Node* root = world()->getMapRoot();
    ASSERT_NE(root, nullptr);
    struct Placed {
        const char* id;
        int x, y;
    };
    for (const Placed& p :
         {Placed{"u1-ranchbuilding-01.1", 33, 70}, Placed{"u1-storage-a.1", 31, 61},
          Placed{"u1-storage-b.1", 30, 58}, Placed{"u1-productionbuilding-farm.1", 23, 72}}) {
        auto* object = root->getChildByName<GameObject*>(p.id);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_NE(object, nullptr) << p.id;
        EXPECT_EQ(occupant(p.x, p.y), object) << p.id;
    }
}

// A file that cannot be opened yields an empty string and raises no failure here.
std::string WorldBuildingTest::readNetBundle(const std::string& file) {
    std::ifstream in(sourceDir() + "/tests/game/net/fixtures/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Type 0 fills the player's lists and type 1 those of the visited farm.
void WorldBuildingTest::applyNetBundle(const std::string& file, int type) {
    const std::string body = readNetBundle(file);
    ASSERT_TRUE(BundleDataHandler::handle(body.data(), body.size(),
                                          static_cast<BundleDataHandler::BundleDataType>(type)))
        << file;
}

}  // namespace farmtest
