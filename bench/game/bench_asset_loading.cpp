// Loading the whole asset pack through AssetManager against decoding the
// same picture files alone. Decoding is most of the work, so the ratio shows
// what the sheets, atlases, skeleton files and bookkeeping add.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "game/world/asset_list.h"
#include "game/world/asset_manager.h"

namespace {

class BenchAssetManager : public AssetManager {};

void usePack() {
    eng::FileUtils::getInstance()->setResourceRoot(FARM_SOURCE_DIR);
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
}

// Every picture the loader decodes: the textures, the sheets' images and the
// skeletons' pages.
std::vector<std::string> picturePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : asset_list::textures()) paths.push_back(entry.path);
    for (const auto& sheet : asset_list::spriteSheets()) paths.push_back(sheet.image);
    for (const auto& entry : asset_list::skeletons()) paths.push_back(entry.texture);
    return paths;
}

void BM_LoadWholePack(benchmark::State& state) {
    usePack();
    for (auto _ : state) {
        BenchAssetManager assets;
        eng::MainThreadQueue::getInstance()->drain();
        benchmark::DoNotOptimize(assets.getCompletedAsset());
        state.PauseTiming();
        if (assets.getCompletedAsset() != assets.getTotalNumOfAsset()) {
            state.SkipWithError("the pack did not load completely");
        }
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWholePack)->Unit(benchmark::kMillisecond);

void BM_DecodePicturesAlone(benchmark::State& state) {
    usePack();
    const std::vector<std::string> paths = picturePaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(eng::Image::createWithImageFile(path));
        }
        state.PauseTiming();
        eng::AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DecodePicturesAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
