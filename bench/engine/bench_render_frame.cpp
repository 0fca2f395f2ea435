// One frame of a busy farm: visit the scene and collect its render commands.
// Target: under 2 ms per frame.

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"

namespace {

constexpr int SPRITES = 2000;
constexpr int SKELETONS = 200;
const char* const TEXTURES[] = {"crop.png", "tree.png", "stone.png", "fence.png"};

// A few small pictures in a fresh directory, which becomes the resource root.
class PictureDirectory {
public:
    PictureDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _path = pattern + "/";
        std::vector<unsigned char> pixels(64 * 64 * 4, 0xff);
        for (const char* name : TEXTURES) {
            stbi_write_png((_path + name).c_str(), 64, 64, 4, pixels.data(), 64 * 4);
        }
        eng::FileUtils::getInstance()->setResourceRoot(_path);
    }
    ~PictureDirectory() {
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->setResourceRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    std::string _path;
};

void addSprites(eng::Node* world) {
    for (int i = 0; i < SPRITES; ++i) {
        eng::Sprite* sprite = eng::Sprite::create(TEXTURES[i % 4]);
        sprite->setName("Skin");
        // A grid a little larger than the 1280 x 720 view, so some are culled.
        sprite->setPosition(static_cast<float>((i % 50) * 28 - 20),
                            static_cast<float>((i / 50) * 20 - 20));
        sprite->setLocalZOrder(SPRITES - i);
        // Mixed global z, so every frame pays for the sort.
        sprite->setGlobalZOrder(static_cast<float>(i % 3));
        world->addChild(sprite);
    }
}

// Stand-ins for the skeleton-animated objects: plain nodes for now. Replace
// them with 200 skeleton animations once the skeleton module has landed.
void addSkeletons(eng::Node* world) {
    for (int i = 0; i < SKELETONS; ++i) {
        eng::Node* node = eng::Node::create();
        node->setName("Skeleton");
        node->setPosition(static_cast<float>((i % 20) * 64), static_cast<float>((i / 20) * 72));
        world->addChild(node);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    PictureDirectory pictures;
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    scene->setName("Scene");
    eng::Node* world = eng::Node::create();
    world->setName("GameplayLayer");
    scene->addChild(world);
    addSprites(world);
    addSkeletons(world);
    eng::AutoreleasePool::getInstance()->drain();

    eng::Renderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        scene->visit(&renderer, eng::Mat4::IDENTITY, 0);
        renderer.render();
        benchmark::DoNotOptimize(renderer.getCommands().data());
    }
    state.counters["commands"] = static_cast<double>(renderer.getCommandCount());
    scene->release();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
