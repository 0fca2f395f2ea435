// One frame of the full farm at the end of the season against its render
// floor, the same with the shop open on the farm, and the frame of a farm four
// times its size against the full farm's. The farm is the game scene over the
// farm the world builder makes from the map file and the full farm's start-up
// bundle (every object kind the bundle carries, ranches full, fields at every
// stage, decorations, the map's obstacles less the cleared ones, the fixed
// buildings and the truck), run through the director's whole main loop with
// the recording renderer: its scheduler pass, actions, depth sort, culling,
// per-frame steps, visit and HUD, the camera panning. The floor is a bare
// scene holding copies of the sprites, skeletons and widget pictures the
// farm's frame drew, at the same transforms and z, panning the same way:
// what the engine spends drawing that frame with no game logic at all.
//
// The farm's frames and the floor's take turns in short blocks, so that both
// sides of a ratio see the same load on the machine; the game scene stays
// the running scene throughout and the floor's frames are stepped beside it.
// The gates are the farm's frame over its floor's, with and without the shop
// open, and the grown farm's frame over the full farm's (the frame grows
// with the farm, no faster); the frames in milliseconds are printed beside
// them. The program fails too when a farm is not complete (a world record
// without its object, a count of world objects other than planned, an error
// popup over the farm), the shop does not open, or the floor does not draw
// what it copied.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/game/full_farm_scene.h"
#include "bench/game/render_floor.h"
#include "bench/support/median_gate.h"
#include "engine/events/event_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/app/floor_wiring.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/ui/farm/shop_menu.h"
#include "game/ui/hud/main_ui.h"
#include "game/world/asset_manager.h"
#include "game/world/gameplay_layer.h"
#include "game/world/world_object_manager.h"

namespace {

// The frame is its floor and the game's own work; the goal, and the limit,
// is that work within the drawing's cost: twice the floor. Measured in turns
// with the floor: 1.64-1.92 over sixteen runs on a shared machine, eight of
// them with a -j4 build beside it (the highest on its fastest cores).
constexpr double kFloorRatioLimit = 2.0;
// The same farm with the shop open, against the same floor: the shop's own
// pictures and texts come on top of the farm's. At 1.73-2.02 over the same
// runs it does not keep within the frame's limit in every one, so its limit
// stays at the frame's former one.
constexpr double kShopRatioLimit = 4.0;
// Four times the objects: a frame growing linearly stays within 4.5 times.
constexpr double kGrowthLimit = 4.5;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;
// Frames per block of a side's turn, and turns of each side per repetition.
constexpr int kBlock = 20;
constexpr int kTurns = 30;
// The shop slides in over this many frames and more.
constexpr int kShopFrames = 30;

eng::Director* director() { return eng::Director::getInstance(); }

benchgate::MedianGate farmFrame = benchgate::MedianGate::printed("full farm frame", " ms");
benchgate::MedianGate floorFrame = benchgate::MedianGate::printed("render floor frame", " ms");
benchgate::MedianGate shopFrame =
    benchgate::MedianGate::printed("full farm frame with the shop open", " ms");
benchgate::MedianGate grownFrame = benchgate::MedianGate::printed("2,000-object farm frame", " ms");
benchgate::MedianGate floorRatio("full farm frame / render floor", kFloorRatioLimit);
benchgate::MedianGate shopRatio("full farm frame with the shop open / render floor",
                                kShopRatioLimit);
benchgate::MedianRatioGate growth("2,000-object farm frame / 500-object farm frame", kGrowthLimit,
                                  grownFrame, farmFrame);

benchfarm::FarmBundle fullFarm;
benchfarm::FarmBundle grownFarm;
bool complete = true;
// The floor copied from the full farm's frame once it is steady.
benchfarm::RenderFloor renderFloor;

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

bool fail(benchmark::State& state, const char* why) {
    complete = false;
    state.SkipWithError(why);
    return false;
}

// The player's farm from the bundle, on stage in the game scene with the
// camera on it, then played for as many frames as are measured, so that
// the measured frames are the farm's steady ones, not its first seconds;
// false when the farm is not the one planned.
bool startFarm(const benchfarm::FarmBundle& farm) {
    if (!benchfarm::showFullFarm(farm, [] { director()->mainLoop(kFrame); })) return false;
    for (int i = 0; i < kFrames; ++i) director()->mainLoop(kFrame);
    return true;
}

// The full farm started and its floor copied from its last frame; the
// copies outlive that frame.
bool startFullFarmAndFloor() {
    if (!startFarm(fullFarm)) return false;
    renderFloor = benchfarm::renderFloorOf(director()->getRenderer()->getCommands());
    renderFloor.scene->retain();
    return true;
}

// The next farm starts from no world, as after a fresh start-up.
void leaveFarm() {
    director()->replaceScene(eng::Scene::create());
    director()->mainLoop(kFrame);
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->getWorldObjectList().clear();
    world->setMapRoot(nullptr);
    world->setMap(nullptr);
    world->setMapLayer(nullptr);
    world->setIsWorldReady(false);
    world->cleanWorldObjectData();
    director()->mainLoop(kFrame);
}

GameplayLayer* gameplayLayer() {
    return director()->getRunningScene()->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName);
}

// A frame of the running farm, the camera panning so that every transform
// is computed afresh.
class FarmFrame {
public:
    void operator()() {
        _layer->setPosition(_layer->getPosition() + eng::Vec2(_step, 0));
        _step = -_step;
        director()->mainLoop(kFrame);
    }

private:
    GameplayLayer* _layer = gameplayLayer();
    float _step = 1.0f;
};

// A frame of the floor, panning as the farm does; counts the frames that
// drew other than what the floor copied.
class FloorFrame {
public:
    void operator()() {
        renderFloor.root->setPosition(renderFloor.root->getPosition() + eng::Vec2(_step, 0));
        _step = -_step;
        benchfarm::frameOf(renderFloor, director()->getRenderer(), _screen, kFrame);
        if (director()->getRenderer()->getCommandCount() != renderFloor.commands) ++_wrongFrames;
    }
    int wrongFrames() const { return _wrongFrames; }

private:
    eng::Rect _screen{director()->getVisibleOrigin(), director()->getVisibleSize()};
    float _step = 1.0f;
    int _wrongFrames = 0;
};

// The farm's counters after its last frame; false when an error popup
// opened over the farm (it would make it another frame).
bool checkFarm(benchmark::State& state) {
    state.counters["objects"] =
        static_cast<double>(WorldObjectManager::getInstance()->getWorldObjectList().size());
    state.counters["commands"] = static_cast<double>(director()->getRenderer()->getCommandCount());
    return !ErrorPopup::findOpen() || fail(state, "an error popup opened over the farm");
}

// The running farm's frames in turns with the floor's: the ratio into
// `ratio`, the sides' frames into `farm` and the floor's printed figure.
// The farm's frame runs last, so its counters read its own frame.
void measureAgainstFloor(benchmark::State& state, benchgate::MedianGate& ratio,
                         benchgate::MedianGate& farm) {
    FarmFrame farmFrameOnce;
    FloorFrame floorFrameOnce;
    benchgate::MedianGate::BlockMedians medians = ratio.measureInTurns(
        state, kBlock, [&] { floorFrameOnce(); }, [&] { farmFrameOnce(); });
    farm.keepFigures(state, "farm_ms", std::move(medians.measured));
    floorFrame.keepFigures(state, "floor_ms", std::move(medians.reference));
    state.counters["floor_sprites"] = static_cast<double>(renderFloor.sprites);
    state.counters["floor_skeletons"] = static_cast<double>(renderFloor.skeletons);
    state.counters["floor_pictures"] = static_cast<double>(renderFloor.pictures);
    state.counters["floor_commands"] = static_cast<double>(renderFloor.commands);
    if (!checkFarm(state)) return;
    if (floorFrameOnce.wrongFrames() > 0) {
        std::fprintf(stderr, "render floor: %d frames did not draw the %zu commands copied\n",
                     floorFrameOnce.wrongFrames(), renderFloor.commands);
        fail(state, "the floor did not draw what it copied");
    }
}

void BM_FullFarmFrame(benchmark::State& state) {
    static benchfarm::QuietGameSceneManagers managers;
    static const bool started = startFullFarmAndFloor();
    if (!started) {
        fail(state, "the full farm could not be started");
        return;
    }
    measureAgainstFloor(state, floorRatio, farmFrame);
}
BENCHMARK(BM_FullFarmFrame)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->Repetitions(3);

ShopMenu* openShop() {
    return director()->getRunningScene()->getChildByName<ShopMenu*>(ShopMenu::kNodeName);
}

// The player taps the HUD's shop button and the shop slides in over the
// farm; false when it did not open with its rows.
bool tapShopOpen() {
    auto* hud = director()->getRunningScene()->getChildByName<MainUI*>(MainUI::kNodeName);
    if (!hud) return false;
    const eng::Vec2 button = hud->getShopIconPositionOnScreen();
    director()->getEventDispatcher()->touchBegan(0, button);
    director()->mainLoop(kFrame);
    director()->getEventDispatcher()->touchEnded(0, button);
    for (int i = 0; i < kShopFrames; ++i) director()->mainLoop(kFrame);
    ShopMenu* shop = openShop();
    return shop && !shop->isSlidingOut() && !shop->getRows(shop->getPage()).empty();
}

void BM_FullFarmWithShopFrame(benchmark::State& state) {
    if (!renderFloor.scene) {
        fail(state, "no full farm to open the shop on");
        return;
    }
    static const bool opened = tapShopOpen();
    if (!opened) {
        fail(state, "the shop did not open on a tap of its button");
        return;
    }
    measureAgainstFloor(state, shopRatio, shopFrame);
    if (!openShop()) fail(state, "the shop closed while measured");
}
BENCHMARK(BM_FullFarmWithShopFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTurns)
    ->Repetitions(3);

void BM_GrownFarmFrame(benchmark::State& state) {
    static const bool started = [] {
        leaveFarm();
        return startFarm(grownFarm);
    }();
    if (!started) {
        fail(state, "the grown farm could not be started");
        return;
    }
    FarmFrame frame;
    grownFrame.measureTime(state, [&] { frame(); });
    checkFarm(state);
}
BENCHMARK(BM_GrownFarmFrame)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(3);

void printFarm(const char* what, const benchfarm::FarmBundle& farm) {
    std::printf(
        "%s: %zu world objects (%zu placed records, %zu left out), %zu objects in the bundle, "
        "%zu obstacles cleared, %zu bytes of bundle\n",
        what, farm.worldObjects, farm.placedRecords, farm.unplaced, farm.objects,
        farm.clearedObstacles, farm.text.size());
}

}  // namespace

int main(int argc, char** argv) {
    wireFloors();
    benchfarm::Scratch scratch;
    if (!scratch.ready()) return 1;
    benchfarm::usePackagedResources();
    _padPhone = "phone";
    _debug = false;
    benchfarm::answerEveryRequestEmpty();

    director()->setOpenGLView(eng::GLView::create("bench"));
    director()->getOpenGLView()->setDesignResolutionSize(1280, 720,
                                                         eng::ResolutionPolicy::NO_BORDER);
    director()->runWithScene(eng::Scene::create());
    int status = 1;
    if (loadAssets()) {
        ServerTimeManager::getInstance()->setServerTime(benchfarm::kSeasonEndMs);
        fullFarm = benchfarm::fullFarmBundle(benchfarm::kFullFarmObjects);
        grownFarm = benchfarm::fullFarmBundle(benchfarm::kGrownFarmObjects);
        printFarm("full farm", fullFarm);
        printFarm("grown farm", grownFarm);
        status = benchgate::runAndReport(
            argc, argv,
            {&floorRatio, &shopRatio, &growth, &farmFrame, &floorFrame, &shopFrame, &grownFrame});
        if (!complete || fullFarm.unplaced > 0 || grownFarm.unplaced > 0) status = 1;
    } else {
        std::fprintf(stderr, "full farm frame: the asset pack did not load\n");
    }
    if (renderFloor.scene) renderFloor.scene->release();
    director()->reset();
    eng::HttpClient::destroyInstance();
    return status;
}
