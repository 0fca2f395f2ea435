// A frame of the director's whole main loop (steps, skins, drawing into the
// recording renderer) over the farm's obstacles and decorations with their
// looks: the map's 62 obstacles in their idle skeletons and 100 placed
// decorations, all on the screen so that nothing is culled.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/create.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/floor_wiring.h"
#include "game/data/static/game_globals.h"
#include "game/objects/decoration.h"
#include "game/objects/obstacle.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr int kObstacles = 62;
constexpr int kDecorations = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Gives every kind the same plain function type, so the two tables below can hold them and build
// one by index. The object comes back autoreleased, so the caller must hand it to an owner before
// the pool drains.
template <class Kind>
GameObject* make() {
    return eng::createAutoreleased<Kind>();
}

// The loop in the benchmark picks with i % 8, so a kind added here needs that divisor changed too.
GameObject* (*const kObstacleKinds[])() = {
    make<ObstacleTreeASmall>, make<ObstacleTreeABig>, make<ObstacleTreeBSmall>,
    make<ObstacleTreeBBig>,   make<ObstacleStoneA>,   make<ObstacleStoneB>,
    make<ObstacleStoneC>,     make<ObstaclePond>,
};
// Twelve kinds, matched by the i % 12 in the benchmark.
GameObject* (*const kDecorationKinds[])() = {
    make<Kegs>,    make<Dahlias>,   make<WrenHouse>,   make<Daisies>,
    make<HayBale>, make<StonePath>, make<WheelBarrow>, make<Lantern>,
    make<LilyLog>, make<BirdHouse>, make<WoodPile>,    make<Lupines>,
};

void BM_FrameOfObstaclesAndDecorations(benchmark::State& state) {
    wireFloors();
    eng::FileUtils::getInstance()->setResourceRoot(FARM_SOURCE_DIR);
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
    AssetManager::getInstance();
    eng::MainThreadQueue::getInstance()->drain();
    _debug = true;

    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    eng::Node* root = eng::Node::create();
    // At a quarter size the last column, x = 200 + 19 * 240 = 4760, lands at 1190, and the top row
    // of decorations, y = 1400 + 4 * 260 = 2440, at 610.
    root->setScale(0.25f);
    scene->addChild(root);
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->setMapRoot(root);
    // The row i / 20 is an integer division: i = 61 gives column 1, row 3, so (440, 980). Each
    // object goes both under the root, which draws it, and into the world's list, which the skin
    // count below walks.
    auto add = [&](GameObject* object, int i, float y) {
        object->setPosition(static_cast<float>(200 + (i % 20) * 240), y + (i / 20) * 260);
        root->addChild(object);
        world->getWorldObjectList().pushBack(object);
    };
    for (int i = 0; i < kObstacles; ++i) add(kObstacleKinds[i % 8](), i, 200);
    for (int i = 0; i < kDecorations; ++i) add(kDecorationKinds[i % 12](), i, 1400);
    // One frame runs untimed, so that work done only on the first frame stays out of the figure.
    director->mainLoop(kFrame);

    for (auto _ : state) director->mainLoop(kFrame);
    state.SetItemsProcessed(state.iterations() * (kObstacles + kDecorations));
    // Every object has its look, or the figure would flatter.
    int skins = 0;
    // Adds one for each object with a "Skin" child, so a full set reads 162; the count is
    // reported, not enforced.
    for (GameObject* object : world->getWorldObjectList())
        skins += object->getChildByName("Skin") != nullptr;
    state.counters["skins"] = skins;
    // The library may call this function more than once, and the managers outlive each call, so
    // the list, the map root and the flag are put back for the next one.
    director->reset();
    world->getWorldObjectList().clear();
    world->setMapRoot(nullptr);
    _debug = false;
}
BENCHMARK(BM_FrameOfObstaclesAndDecorations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
