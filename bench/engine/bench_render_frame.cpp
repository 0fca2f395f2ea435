// One frame of a busy farm: step the skeletons, visit the scene and collect
// and sort its render commands. The median frame must stay under 2 ms of
// the thread's CPU time, an eighth of a 60 Hz frame.

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/median_gate.h"
#include "engine/core/autorelease_pool.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_json.h"

namespace {

constexpr double kFrameLimitMs = 2.0;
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

// A building-like skeleton: five parts on a small bone chain, one of them
// additive (a second batch), a hit box, and a looping animation keying
// bones and a colour.
const char* const SKELETON_ATLAS =
    "page crop.png\n"
    "region base 0 0 64 32\nregion roof 0 32 64 32\nregion door 0 0 16 24\n"
    "region glow 16 0 16 16\nregion flag 32 0 16 16\n";
const char* const SKELETON_JSON = R"json({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 16},
            {"name": "roof", "parent": "body", "y": 24}, {"name": "door", "parent": "body", "x": 8},
            {"name": "flag", "parent": "roof", "x": 20, "y": 10}],
  "slots": [{"name": "base", "bone": "body", "attachment": "base"},
            {"name": "door", "bone": "door", "attachment": "door"},
            {"name": "roof", "bone": "roof", "attachment": "roof"},
            {"name": "glow", "bone": "roof", "attachment": "glow", "blend": "additive"},
            {"name": "flag", "bone": "flag", "attachment": "flag"},
            {"name": "hit", "bone": "body", "attachment": "hit"}],
  "skins": {"default": {
    "base": {"base": {}}, "door": {"door": {}}, "roof": {"roof": {}}, "glow": {"glow": {}},
    "flag": {"flag": {}},
    "hit": {"hit": {"type": "boundingbox", "vertices": [-32, -16, 32, -16, 32, 40, -32, 40]}}}},
  "animations": {"idle": {"duration": 2,
    "bones": {"flag": {"rotate": [{"time": 0}, {"time": 1, "angle": 20}, {"time": 2}]},
              "door": {"translate": [{"time": 0}, {"time": 1, "x": 4}, {"time": 2}]},
              "roof": {"scale": [{"time": 0}, {"time": 1, "x": 1.05, "y": 1.05}, {"time": 2}]}},
    "slots": {"glow": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 1},
                                 {"time": 2, "color": "ffffff00"}]}}}}
})json";

// 200 skeleton animations sharing one data, each at its own point of a
// looping animation. The data must outlive the nodes.
std::unique_ptr<eng::SkeletonData> addSkeletons(eng::Node* world,
                                                std::vector<eng::SkeletonAnimation*>* added) {
    const std::string& root = eng::FileUtils::getInstance()->getResourceRoot();
    eng::FileUtils::getInstance()->writeStringToFile(SKELETON_ATLAS, root + "building.atlas");
    eng::FileUtils::getInstance()->writeStringToFile(SKELETON_JSON, root + "building.json");
    eng::Atlas* atlas = eng::Atlas::create("building.atlas");
    std::unique_ptr<eng::SkeletonData> data =
        atlas ? eng::SkeletonJson::readSkeletonDataFile("building.json", atlas) : nullptr;
    if (!data) std::abort();
    for (int i = 0; i < SKELETONS; ++i) {
        eng::SkeletonAnimation* skeleton = eng::SkeletonAnimation::createWithData(data.get());
        skeleton->setName("Skeleton");
        skeleton->setPosition(static_cast<float>((i % 20) * 64), static_cast<float>((i / 20) * 72));
        skeleton->setAnimation(0, "idle", true);
        skeleton->update(static_cast<float>(i) * 0.01f);
        world->addChild(skeleton);
        added->push_back(skeleton);
    }
    return data;
}

benchgate::MedianGate gate("busy farm frame", kFrameLimitMs, " ms");

void BM_RenderFrame(benchmark::State& state) {
    PictureDirectory pictures;
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    scene->setName("Scene");
    eng::Node* world = eng::Node::create();
    world->setName("GameplayLayer");
    scene->addChild(world);
    addSprites(world);
    std::vector<eng::SkeletonAnimation*> skeletons;
    std::unique_ptr<eng::SkeletonData> skeletonData = addSkeletons(world, &skeletons);
    eng::AutoreleasePool::getInstance()->drain();

    eng::Renderer renderer;
    gate.measureTime(state, [&] {
        // The skeletons' own per-frame step: advance, pose, world transform.
        for (eng::SkeletonAnimation* skeleton : skeletons) skeleton->update(1.0f / 60.0f);
        renderer.beginFrame();
        scene->visit(&renderer, eng::Mat4::IDENTITY, 0);
        renderer.render();
        benchmark::DoNotOptimize(renderer.getCommands().data());
    });
    state.counters["commands"] = static_cast<double>(renderer.getCommandCount());
    scene->release();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return benchgate::runAndReport(argc, argv, gate); }
