// One frame of a full farm's fields: 120 plots whose crops grow (a third just
// planted, a third in the second stage, a third ripe and looping), with the
// truck on its delivery run, stepped and drawn by the headless director.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/floor_wiring.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_slot.h"
#include "game/objects/truck.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr int kFields = 120;
constexpr int kColumns = 12;

// Builds a plot's record with one crop job and files it with the world manager, which becomes its
// owner. The returned pointer is only borrowed and stays usable until the manager's data is
// cleaned.
ProductionBuildingData* recordWithJob(const std::string& crop, long long secondsLeft, int n) {
    auto record = std::make_unique<ProductionBuildingData>();
    record->world_object_id = "bench-productionbuilding-farm." + std::to_string(n);
    auto* job = new ProductionData();
    job->item_id = crop;
    // The finish time is in milliseconds of server time: 300 seconds left adds 300,000, while -1
    // puts the finish one second in the past, so that crop is already ripe.
    job->finish_time = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime()) +
                       secondsLeft * 1000;
    record->pushBackProduction(job);
    // Taken before the move below, which leaves record empty.
    ProductionBuildingData* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    return kept;
}

void loadAssets() {
    wireFloors();
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR) + "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
    AssetManager::getInstance();
    eng::MainThreadQueue::getInstance()->drain();
    // The crop's duration of 600 seconds is what the seconds left are set against: 600 left is
    // just planted, 300 is halfway.
    StaticDataManager::getInstance()->setData(
        std::string(R"({"data": {"crop-01": {"item_id": "crop-01", "duration": "600"}}})"));
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 10);
}

void BM_FieldsFrame(benchmark::State& state) {
    wireFloors();
    // Swallows log lines, so that writing them does not count in the frame time.
    eng::setLogSink([](const std::string&) {});
    loadAssets();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    eng::Node* farm = eng::Node::create();
    farm->setScale(0.5f);
    scene->addChild(farm);
    for (int n = 0; n < kFields; ++n) {
        FarmSlot* field = FarmSlot::create();
        // Twelve plots to a row, with n / kColumns an integer division: the last plot, n = 119, is
        // column 11, row 9, at (2212, 964), which the farm's half scale brings to (1106, 482).
        field->setPosition(
            eng::Vec2(100.0f + 192.0f * (n % kColumns), 100.0f + 96.0f * (n / kColumns)));
        farm->addChild(field);
        // The remainder deals the three stages out in turn, 40 plots each, so neighbouring plots
        // differ.
        const long long secondsLeft = n % 3 == 0 ? 600 : n % 3 == 1 ? 300 : -1;
        field->createNewInstanceByDataClass(recordWithJob("crop-01", secondsLeft, n));
    }
    Truck* truck = Truck::create();
    farm->addChild(truck, 0, Truck::kNodeName);
    // The truck is placed at home first, so that its run starts from there.
    truck->putTruckToHome(false);
    truck->tryCallTruckSendGood();
    // Let the crops reach their stages first.
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60.0f);

    // The 60 frames before this one amount to one second of game time and are not timed.
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);

    // The fields were given bare pointers to the records, so the scene is torn down and the pool
    // drained before the records are cleaned. Cleaning also frees the record ids, which a repeated
    // call uses again from n = 0.
    director->reset();
    eng::AutoreleasePool::getInstance()->drain();
    WorldObjectManager::getInstance()->cleanWorldObjectData();
}
BENCHMARK(BM_FieldsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
