// The painted buildings with the packaged skeletons: one frame of a barn
// half painted, a silo and a home looking for a claimable award every
// 1.5 s, stepped and drawn by the headless director; and one brush move
// over the barn that finds no part to paint, which every move of a drag
// between two parts is.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/rect.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/floor_wiring.h"
#include "game/data/static/game_globals.h"
#include "game/objects/home.h"
#include "game/objects/storage_building.h"
#include "game/services/utils.h"
#include "game/world/asset_manager.h"

namespace {

struct PaintedFarm {
    Barn* barn = nullptr;
    Silo* silo = nullptr;
    Home* home = nullptr;
};

// The three buildings on a running scene, the barn's first three parts
// painted.
PaintedFarm putOnStage() {
    wireFloors();
    eng::setLogSink([](const std::string&) {});
    _debug = true;
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR) + "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
    AssetManager::getInstance();
    eng::MainThreadQueue::getInstance()->drain();
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->mainLoop(0.0f);
    eng::Node* farm = eng::Node::create();
    farm->setScale(0.5f);
    director->getRunningScene()->addChild(farm);
    PaintedFarm painted{Barn::create(), Silo::create(), Home::create()};
    painted.barn->setPosition(eng::Vec2(300, 200));
    painted.silo->setPosition(eng::Vec2(900, 200));
    painted.home->setPosition(eng::Vec2(1500, 200));
    for (eng::Node* building :
         {static_cast<eng::Node*>(painted.barn), static_cast<eng::Node*>(painted.silo),
          static_cast<eng::Node*>(painted.home)}) {
        farm->addChild(building);
    }
    for (int n = 1; n <= 3; ++n) {
        const eng::Rect part =
            Utils::getSlotBB(painted.barn->getSkin(), "old_body" + std::to_string(n));
        painted.barn->paint(eng::Vec2(part.getMidX(), part.getMidY()));
        for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60.0f);
    }
    return painted;
}

void takeOffStage() {
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->drain();
    _debug = false;
}

void BM_PaintedBuildingsFrame(benchmark::State& state) {
    putOnStage();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    takeOffStage();
}
BENCHMARK(BM_PaintedBuildingsFrame)->Unit(benchmark::kMicrosecond);

void BM_BrushMoveOverNoPart(benchmark::State& state) {
    const PaintedFarm painted = putOnStage();
    const eng::Vec2 besideTheParts =
        painted.barn->getParent()->convertToWorldSpace(painted.barn->getPosition());
    for (auto _ : state) benchmark::DoNotOptimize(painted.barn->paint(besideTheParts));
    takeOffStage();
}
BENCHMARK(BM_BrushMoveOverNoPart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
