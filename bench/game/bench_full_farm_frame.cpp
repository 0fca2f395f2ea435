// One frame of the full farm at the end of the season against the engine's
// frame of an empty scene, both through the director's whole main loop with
// the recording renderer: the game scene over the farm the world builder
// makes from the map file and the full farm's start-up bundle (every object
// kind the bundle carries, ranches with their animals, the map's obstacles
// less the cleared ones, the fixed buildings and the truck), with its depth
// sort, culling, per-frame steps and the HUD, the camera panning.
//
// The gate is the ratio of the two frames' medians; the full farm's frame in
// milliseconds is printed beside it (far below a 60 Hz frame). The program
// fails too when any world record of the bundle is left without its object
// or an error popup opens over the farm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/support/median_gate.h"
#include "engine/http/http_client.h"
#include "engine/http/recording_http_transport.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/app/floor_wiring.h"
#include "game/app/game_scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/bundle_data_handler.h"
#include "game/net/server_link_settings.h"
#include "game/services/utils.h"
#include "game/world/asset_manager.h"
#include "game/world/gameplay_layer.h"
#include "game/world/world_object_manager.h"

namespace {

// Measured here at 0.19-0.23 ms, some 290-345 empty frames, on a busy
// machine with every kind in its looks; the ratio's limit leaves three times
// that.
constexpr double kRatioLimit = 1000.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTopLevel = 14;

eng::Director* director() { return eng::Director::getInstance(); }

benchgate::MedianGate farmFrame = benchgate::MedianGate::printed("full farm frame", " ms");
// The reference of the ratio.
benchgate::MedianGate emptyFrame = benchgate::MedianGate::printed("empty engine frame", " ms");
benchgate::MedianRatioGate frameRatio("full farm frame / empty engine frame", kRatioLimit,
                                      farmFrame, emptyFrame);

benchfarm::FarmBundle farm;
bool farmComplete = true;

// Frames until the asset pack is in; the pictures arrive from the loader's
// thread between them.
bool loadAssets() {
    AssetManager* assets = AssetManager::getInstance();
    for (int frame = 0; frame < 20000; ++frame) {
        if (assets->getCompletedAsset() >= assets->getTotalNumOfAsset()) return true;
        director()->mainLoop(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The player's farm from the bundle, on stage in the game scene.
bool startFullFarm() {
    if (!BundleDataHandler::handle(farm.text.data(), farm.text.size(),
                                   ConnectServerManager::OWN_WORLD)) {
        std::fprintf(stderr, "full farm frame: the bundle was refused\n");
        return false;
    }
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, kTopLevel);
    // As the loading screen does: the game scene builds the farm on entry.
    eng::Node* farmMap = WorldObjectManager::getInstance()->loadFarmMap();
    GameScene* game = farmMap ? GameScene::create(farmMap) : nullptr;
    if (!game) {
        std::fprintf(stderr, "full farm frame: the farm could not be built\n");
        return false;
    }
    const size_t records = WorldObjectManager::getInstance()->getWorldObjectDatas().size();
    const size_t missing = benchfarm::recordsWithoutObject();
    if (records != farm.placedRecords || missing > 0) {
        std::fprintf(stderr, "full farm frame: %zu of %zu world records read, %zu without object\n",
                     records, farm.placedRecords, missing);
        return false;
    }
    director()->replaceScene(game);
    director()->mainLoop(kFrame);
    auto* scene = dynamic_cast<GameScene*>(director()->getRunningScene());
    if (!scene) return false;
    // The player looks at the farm.
    auto* layer = scene->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName);
    if (!layer) return false;
    const benchfarm::Tile centre = benchfarm::kFarmCentre;
    layer->focusOn(Utils::convertToMapDrawingPosition(
                       WorldObjectManager::getInstance()->getMapLayer(),
                       eng::Vec2(static_cast<float>(centre.x), static_cast<float>(centre.y))),
                   false);
    for (int i = 0; i < 3; ++i) director()->mainLoop(kFrame);
    return true;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    emptyFrame.measureTime(state, [] { director()->mainLoop(kFrame); });
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);

void BM_FullFarmFrame(benchmark::State& state) {
    static benchfarm::QuietGameSceneManagers managers;
    static const bool started = startFullFarm();
    if (!started) {
        farmComplete = false;
        state.SkipWithError("the full farm could not be started");
        return;
    }
    eng::Scene* scene = director()->getRunningScene();
    auto* layer = scene->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName);
    float step = 1.0f;
    farmFrame.measureTime(state, [&] {
        // The camera pans, so every transform is computed afresh.
        layer->setPosition(layer->getPosition() + eng::Vec2(step, 0));
        step = -step;
        director()->mainLoop(kFrame);
    });
    // An error popup over the farm would make it another frame.
    if (ErrorPopup::findOpen()) {
        farmComplete = false;
        state.SkipWithError("an error popup opened over the farm");
    }
    state.counters["objects"] =
        static_cast<double>(WorldObjectManager::getInstance()->getWorldObjectList().size());
    state.counters["commands"] = static_cast<double>(director()->getRenderer()->getCommandCount());
}
BENCHMARK(BM_FullFarmFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    wireFloors();
    benchfarm::Scratch scratch;
    if (!scratch.ready()) return 1;
    benchfarm::usePackagedResources();
    _padPhone = "phone";
    _debug = false;
    // No server: every request is answered, none changes the farm.
    auto network = std::make_shared<eng::RecordingHttpTransport>();
    network->setResponder([](const eng::RecordedHttpRequest&) {
        return eng::ScriptedHttpReply::answer(200, R"({"state":{"code":0},"data":[]})");
    });
    eng::HttpClient::getInstance()->setTransport(network);
    serverDomain = "http://127.0.0.1:9/";

    director()->setOpenGLView(eng::GLView::create("bench"));
    director()->getOpenGLView()->setDesignResolutionSize(1280, 720,
                                                         eng::ResolutionPolicy::NO_BORDER);
    director()->runWithScene(eng::Scene::create());
    int status = 1;
    if (loadAssets()) {
        ServerTimeManager::getInstance()->setServerTime(benchfarm::kSeasonEndMs);
        farm = benchfarm::fullFarmBundle();
        std::printf(
            "full farm: %zu world objects (%zu placed, %zu left out), %zu obstacles "
            "cleared, %zu bytes of bundle\n",
            farm.objects, farm.placedRecords, farm.unplaced, farm.clearedObstacles,
            farm.text.size());
        status = benchgate::runAndReport(argc, argv, {&frameRatio, &farmFrame});
        if (!farmComplete || farm.unplaced > 0) status = 1;
    } else {
        std::fprintf(stderr, "full farm frame: the asset pack did not load\n");
    }
    director()->reset();
    eng::HttpClient::destroyInstance();
    return status;
}
