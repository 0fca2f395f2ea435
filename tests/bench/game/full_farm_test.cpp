/*
 * Checks that the benchmark's farms are as full as their figures assume. The first test loads the
 * generated bundle through the data handler, lets the world manager build objects from its
 * records, then compares records, objects and grid cells with the counts the bundle reports. The
 * second checks only the counts of a larger bundle and loads nothing. The fixture clears the
 * shared world and director after each test.
 */
#include "bench/game/full_farm.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "bench/game/bench_scratch.h"
#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/bundle_data_handler.h"
#include "game/world/footprint.h"
#include "game/world/world_object_manager.h"

namespace {

class FullFarmTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, which must therefore cope with
    // a half-finished setup.
    void SetUp() override {
        ASSERT_TRUE(scratch.ready());
        benchfarm::usePackagedResources();
        _padPhone = "phone";
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("test"));
    }
    // The world manager is a singleton, so what a test loads would otherwise reach the next one.
    // Its object list and map pointers are let go before the pool is drained, so it does not keep
    // pointers to objects the drain may free.
    void TearDown() override {
        WorldObjectManager* world = WorldObjectManager::getInstance();
        world->getWorldObjectList().clear();
        world->setMapRoot(nullptr);
        world->setMap(nullptr);
        world->setMapLayer(nullptr);
        world->cleanWorldObjectData();
        eng::AutoreleasePool::getInstance()->drain();
        eng::Director::getInstance()->reset();
    }

    // As a member it is made before SetUp and outlives TearDown.
    benchfarm::Scratch scratch;
};

// The figures only mean a full farm when the farm is one: every kind the
// world builds from records stands on it, on tiles of its own, and the
// ranches house their animals.
TEST_F(FullFarmTest, EveryKindStandsOnTilesOfItsOwnAndTheRanchesHouseTheirAnimals) {
    const benchfarm::FarmBundle farm = benchfarm::fullFarmBundle();
    EXPECT_EQ(farm.unplaced, 0u);
    EXPECT_GT(farm.clearedObstacles, 0u);
    ASSERT_TRUE(BundleDataHandler::handle(farm.text.data(), farm.text.size(),
                                          ConnectServerManager::OWN_WORLD));
    WorldObjectManager* world = WorldObjectManager::getInstance();
    // Must follow the handler, which loads the records the objects are built from.
    ASSERT_TRUE(world->initGameObjects());
    EXPECT_EQ(world->getWorldObjectDatas().size(), farm.placedRecords);
    EXPECT_EQ(benchfarm::recordsWithoutObject(), 0u);
    // The farm's size is what the figures are measured on.
    EXPECT_EQ(farm.worldObjects, benchfarm::kFullFarmObjects);
    EXPECT_EQ(world->getWorldObjectList().size(), farm.worldObjects);

    std::set<std::string> kinds;
    size_t animals = 0;
    StaggeredMap* grid = world->getWorldMapManager()->getStaggeredMap();
    for (const auto& record : world->getWorldObjectDatas()) {
        kinds.insert(record->world_object_model_id);
        // Animals hang on their ranch instead of having records in this list, so their kinds and
        // number are gathered here.
        if (const auto* ranch = dynamic_cast<const RanchData*>(record.get())) {
            EXPECT_FALSE(ranch->getAnimals().empty()) << ranch->world_object_id;
            for (const ProducerData* animal : ranch->getAnimals()) {
                kinds.insert(animal->world_object_model_id);
                ++animals;
            }
        }
        // Objects are found under the map root by their record's id. A missing one ends the test,
        // since its size is read next.
        auto* object = world->getMapRoot()->getChildByName<GameObject*>(record->world_object_id);
        ASSERT_NE(object, nullptr) << record->world_object_id;
        // An object laid over another would have lost its cells to it.
        const eng::Size& size = object->getGridSize();
        forEachFootprintTile(record->x, record->y, static_cast<int>(size.width),
                             static_cast<int>(size.height), [&](int x, int y) {
                                 const StaggeredCell* cell = grid->getCell(x, y);
                                 // Inside the lambda a failed assertion leaves only this call, so
                                 // the remaining tiles and records are still checked.
                                 ASSERT_NE(cell, nullptr) << record->world_object_id;
                                 EXPECT_EQ(cell->getGameObject(), object)
                                     << record->world_object_id << " at " << x << "," << y;
                             });
    }
    // The class map's keys are the kinds the world can build, so a kind added there fails here
    // until the full farm includes it.
    for (const auto& creator : world->getWorldObjectClassMap()) {
        EXPECT_EQ(kinds.count(creator.first), 1u) << creator.first << " is not on the farm";
    }
    // The bundle's object total counts housed animals as well as placed records.
    EXPECT_EQ(animals + farm.placedRecords, farm.objects);
}

// The grown farm of the growth figure fits the map as well.
TEST_F(FullFarmTest, TheGrownFarmFindsRoomForEveryObject) {
    // Asks the generator for a set number of objects; one without room would show in `unplaced`.
    const benchfarm::FarmBundle farm = benchfarm::fullFarmBundle(benchfarm::kGrownFarmObjects);
    EXPECT_EQ(farm.unplaced, 0u);
    EXPECT_EQ(farm.worldObjects, benchfarm::kGrownFarmObjects);
}

}  // namespace
