// The full farm at the end of the season with the HUD, drawn through the
// OpenGL backend in a window: the draw calls of its frame against their
// limit, and what splits the frame's commands into batches (the pictures
// whose change of texture starts a new one). Needs a display: run it under
// `xvfb-run -a` (Mesa's software renderer) where there is none. Exits
// non-zero when the frame takes more draw calls than the limit or the farm
// cannot be shown whole.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/game/full_farm_scene.h"
#include "engine/http/http_client.h"
#include "engine/render/texture2d.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/window_host.h"
#include "game/app/error_popup.h"
#include "game/app/floor_wiring.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// A phone's GPU pays for each draw call more than for the sprites in it;
// the whole farm with its HUD stays within this many.
constexpr int kDrawCallLimit = 40;
constexpr float kFrame = 1.0f / 60.0f;

eng::Director* director() { return eng::Director::getInstance(); }

class BenchApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::GLView* view = eng::GLView::create("bench");
        view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(view);
        director()->runWithScene(eng::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// What a command is drawn with, as far as batching goes; commands that
// differ in it cannot share a draw call.
std::string batchKeyOf(const eng::RenderCommand& command) {
    if (command.kind == eng::RenderCommand::Kind::CUSTOM) return "custom drawing";
    std::string key = command.textLabel                  ? std::string("text")
                      : command.textureObject != nullptr ? command.texture
                                                         : std::string("no texture");
    key += " | " + (command.grey ? std::string("grey") : command.program);
    if (command.blendFunc != eng::BlendFunc::ALPHA_PREMULTIPLIED) key += " | own blend";
    if (command.clipRect) key += " | clipped";
    return key;
}

// Runs of consecutive commands with one key: the batches the backend can
// make at best. Prints how often each key starts one.
void printBatchBreakers(const std::vector<eng::RenderCommand>& commands) {
    std::map<std::string, int> starts;
    std::string open;
    int runs = 0;
    for (const eng::RenderCommand& command : commands) {
        std::string key = batchKeyOf(command);
        if (runs == 0 || key != open) {
            ++starts[key];
            ++runs;
            open = key;
        }
    }
    std::vector<std::pair<int, std::string>> ordered;
    for (const auto& entry : starts) ordered.push_back({entry.second, entry.first});
    std::sort(ordered.rbegin(), ordered.rend());
    std::printf("%d runs of one texture, program, blend and clip; what starts them:\n", runs);
    for (const auto& entry : ordered) std::printf("  %4d  %s\n", entry.first, entry.second.c_str());
}

bool loadAssets(eng::WindowHost* host) {
    AssetManager* assets = AssetManager::getInstance();
    for (int frame = 0; frame < 20000; ++frame) {
        if (assets->getCompletedAsset() >= assets->getTotalNumOfAsset()) return true;
        host->step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

int main() {
    wireFloors();
    benchfarm::Scratch scratch;
    if (!scratch.ready()) return 1;
    benchfarm::usePackagedResources();
    _padPhone = "phone";
    _debug = false;
    benchfarm::answerEveryRequestEmpty();

    BenchApplication application;
    int status = 1;
    {
        eng::WindowHost host(&application, eng::WindowOptions{"bench", 1280, 720});
        if (!host.isOpen() || !host.launch()) {
            std::fprintf(stderr, "full farm draw calls: no window (run it under xvfb-run -a)\n");
            return 1;
        }
        benchfarm::QuietGameSceneManagers managers;
        if (!loadAssets(&host)) {
            std::fprintf(stderr, "full farm draw calls: the asset pack did not load\n");
        } else {
            ServerTimeManager::getInstance()->setServerTime(benchfarm::kSeasonEndMs);
            const benchfarm::FarmBundle farm = benchfarm::fullFarmBundle();
            auto frame = [&host] { host.step(kFrame); };
            if (benchfarm::showFullFarm(farm, frame)) {
                const eng::Renderer* renderer = director()->getRenderer();
                const int drawCalls = host.getBackend()->getDrawCallCount();
                std::printf("full farm: %zu world objects, %zu commands\n",
                            WorldObjectManager::getInstance()->getWorldObjectList().size(),
                            renderer->getCommandCount());
                // The gate's line, as scripts/bench.sh collects it.
                std::printf("full farm draw calls: %d (limit %d)\n", drawCalls, kDrawCallLimit);
                printBatchBreakers(renderer->getCommands());
                status = drawCalls <= kDrawCallLimit && !ErrorPopup::findOpen() ? 0 : 1;
                if (ErrorPopup::findOpen()) {
                    std::fprintf(stderr, "full farm draw calls: an error popup opened\n");
                }
            }
        }
        director()->reset();
    }
    eng::HttpClient::destroyInstance();
    return status;
}
