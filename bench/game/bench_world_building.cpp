// Building a full farm's world: the fixture map (40 x 90 tiles, its
// obstacles and the fixed buildings) and 500 objects from their records,
// against reading the same 500 records into the world's list and resolving
// their creators without building any node.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "game/app/floor_wiring.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr int kObjects = 500;
// The 5 written out in recordOf is this list's length, so a model added here is not used until
// both places there change. The 500 records give each model 100.
const char* const kModels[] = {"productionbuilding-01", "productionbuilding-farm", "decoration-002",
                               "ranchbuilding-02", "storage-a"};

// Picks the record type by the model's prefix; storage takes the last branch. Record 7 is a
// DecorationData with id u1-decoration-002.2 at x 8, y 1.
std::unique_ptr<WorldObjectData> recordOf(int n) {
    const std::string model = kModels[n % 5];
    std::unique_ptr<WorldObjectData> record;
    if (model.rfind("productionbuilding", 0) == 0) {
        record = std::make_unique<ProductionBuildingData>();
    } else if (model.rfind("decoration", 0) == 0) {
        record = std::make_unique<DecorationData>();
    } else if (model.rfind("ranch", 0) == 0) {
        record = std::make_unique<RanchData>();
    } else {
        record = std::make_unique<StorageBuildingData>();
    }
    record->world_object_model_id = model;
    record->world_object_id = "u1-" + model + "." + std::to_string(n / 5 + 1);
    record->world_id = "u1-farm";
    // Both coordinates start at 1, since a record at 0, 0 is not counted as creatable below. Rows
    // hold 38 records and lie 6 tiles apart: record 499 falls in row 13, at x 6, y 79.
    record->x = 1 + n % 38;
    record->y = 1 + (n / 38) * 6 % 88;
    return record;
}

void readRecords(WorldObjectManager* world) {
    world->cleanWorldObjectData();
    for (int n = 0; n < kObjects; ++n) world->addWorldObjectData(recordOf(n));
}

void setUp() {
    wireFloors();
    eng::setLogSink([](const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR) +
                                                   "/tests/game/world/fixtures/farm_map");
    // The same user and world ids that recordOf writes into the records.
    account_user_id = "u1";
    _worldID = "u1-farm";
}

void BM_ReadRecordsWithoutNodes(benchmark::State& state) {
    setUp();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    for (auto _ : state) {
        readRecords(world);
        int creatable = 0;
        for (const auto& record : world->getWorldObjectDatas()) {
            creatable += world->getWorldObjectClassMap().count(record->world_object_model_id) > 0 &&
                         (record->x != 0 || record->y != 0);
        }
        // Using the count keeps the compiler from dropping the lookups.
        benchmark::DoNotOptimize(creatable);
    }
    world->cleanWorldObjectData();
}

void BM_BuildWorldFromRecords(benchmark::State& state) {
    setUp();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    for (auto _ : state) {
        // Clearing the records of the pass before is timed here, as it is in the benchmark above,
        // so the two stay comparable.
        readRecords(world);
        if (!world->initGameObjects()) {
            state.SkipWithError("the fixture map could not be loaded");
            break;
        }
        benchmark::DoNotOptimize(world->getWorldObjectList().size());
        // Taking the world down is untimed. The pool is drained last, after the list and the map
        // pointers are let go, so autoreleased nodes do not pile up from pass to pass.
        state.PauseTiming();
        world->getWorldObjectList().clear();
        world->setMapRoot(nullptr);
        world->setMap(nullptr);
        world->setMapLayer(nullptr);
        eng::AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
    }
    world->cleanWorldObjectData();
}

}  // namespace

BENCHMARK(BM_ReadRecordsWithoutNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildWorldFromRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
