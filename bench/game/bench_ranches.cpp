// A frame of a full farm's ranches: three pens of each kind, each full
// (6 chickens, 5 cows, 5 pigs: 48 animals), every animal walking with a
// job not yet due, in a running scene with the packaged skeletons, against
// the same frame with the pens standing empty. The difference is the
// animals' cost: their state step, the walk probe on the pen's grid, the
// drawing order and the skeletons.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/floor_wiring.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/ranch.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPensPerKind = 3;

eng::Director* director() { return eng::Director::getInstance(); }

void loadAssets() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR) + "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
    AssetManager::getInstance();
    eng::MainThreadQueue::getInstance()->drain();
    eng::UserDefault::getInstance()->setBoolForKey("ranch_activate_tutorial", true);
}

template <class Kind>
void addPens(eng::Node* root, bool withAnimals, int* n) {
    for (int i = 0; i < kPensPerKind; ++i) {
        Ranch* ranch = Kind::create();
        ranch->setPosition(static_cast<float>(400 + 800 * (*n % 3)),
                           static_cast<float>(200 + 420 * (*n / 3)));
        root->addChild(ranch);
        ++*n;
        if (!withAnimals) continue;
        auto record = std::make_unique<RanchData>();
        record->world_object_id = "u1-ranch." + std::to_string(*n);
        for (int a = 0; a < ranch->getAnimalListMaxSize(); ++a) {
            auto* animal = new ProducerData();
            animal->world_object_id = record->world_object_id + "-" + std::to_string(a);
            auto* job = new ProductionData();
            job->finish_time =
                static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) + 3'600'000;
            animal->setProduction(job);
            animal->world_object_model_id = ranch->getRanchAnimalID();
            record->addAnimal(animal);
        }
        RanchData* kept = record.get();
        WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
        ranch->createNewInstanceByDataClass(kept);
    }
}

void runRanchFrames(benchmark::State& state, bool withAnimals) {
    wireFloors();
    loadAssets();
    _debug = true;
    eng::Scene* scene = eng::Scene::create();
    eng::Node* root = eng::Node::create();
    scene->addChild(root);
    int n = 0;
    addPens<ChickenRanch>(root, withAnimals, &n);
    addPens<CowRanch>(root, withAnimals, &n);
    addPens<PigRanch>(root, withAnimals, &n);
    director()->runWithScene(scene);
    director()->mainLoop(kFrame);
    for (auto _ : state) director()->mainLoop(kFrame);
    director()->reset();
    WorldObjectManager::getInstance()->cleanWorldObjectData();
    _debug = false;
}

void BM_EmptyPensFrame(benchmark::State& state) { runRanchFrames(state, false); }
BENCHMARK(BM_EmptyPensFrame)->Unit(benchmark::kMicrosecond);

void BM_FullPensFrame(benchmark::State& state) { runRanchFrames(state, true); }
BENCHMARK(BM_FullPensFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
