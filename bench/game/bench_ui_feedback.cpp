// One frame of a farm with highlighted field plots and reward icons in
// flight: 300 outlined sprites (each queues its outline and itself) and 30
// icons flying on their eased curves at any time. Target: far below 16 ms
// per frame (under 2 ms).

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/floor_wiring.h"
#include "game/services/custom_sprite.h"
#include "game/services/ui_action.h"

namespace {

constexpr int PLOTS = 300;
constexpr int ICONS_IN_FLIGHT = 30;
// A flight lasts 1.5 s: a new wave every 90 frames keeps the count steady.
constexpr int FRAMES_PER_WAVE = 90;

// The plot and icon pictures in a fresh resource root, with the packaged
// shaders behind it.
class Resources {
public:
    Resources() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _path = pattern + "/";
        std::vector<unsigned char> pixels(96 * 96 * 4, 0xff);
        for (const char* dir : {"field", "product"}) std::filesystem::create_directory(_path + dir);
        for (const char* name : {"field/plot.png", "product/coin.png"}) {
            stbi_write_png((_path + name).c_str(), 96, 96, 4, pixels.data(), 96 * 4);
        }
        eng::FileUtils::getInstance()->setResourceRoot(_path);
        eng::FileUtils::getInstance()->setSearchPaths({std::string(FARM_SOURCE_DIR) + "/res/"});
    }
    ~Resources() {
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->setResourceRoot("");
        eng::FileUtils::getInstance()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    std::string _path;
};

void launchWave() {
    for (int i = 0; i < ICONS_IN_FLIGHT; ++i) {
        UIAction::getCoin("+5", 0.8f, static_cast<float>(i) * 0.02f,
                          eng::Vec2(static_cast<float>(40 * i), 100.0f));
    }
}

void BM_HighlightedFarmFrame(benchmark::State& state) {
    wireFloors();
    Resources resources;
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < PLOTS; ++i) {
        CustomSprite* plot = CustomSprite::create("field/plot.png");
        if (!plot) std::abort();
        plot->setPosition(static_cast<float>((i % 20) * 64), static_cast<float>((i / 20) * 48));
        plot->setIsHighlight(true);
        scene->addChild(plot);
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FRAMES_PER_WAVE == 0) launchWave();
        director->mainLoop(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(director->getRenderer()->getCommandCount());
    director->reset();
    eng::AutoreleasePool::getInstance()->drain();
}
BENCHMARK(BM_HighlightedFarmFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
