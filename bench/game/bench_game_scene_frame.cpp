// One frame of the game scene over a full farm (500 objects, most of them
// off the screen and culled, the camera panning) against the engine's frame
// of an empty scene, both through the director's whole main loop with the
// recording renderer.
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game/bench_scratch.h"
#include "engine/core/create.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "game/app/game_scene.h"
#include "game/data/static/game_globals.h"
#include "game/world/game_object.h"
#include "game/world/gameplay_layer.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr int kObjects = 500;
constexpr float kFrame = 1.0f / 60.0f;

eng::Director* director() { return eng::Director::getInstance(); }

// The farm objects stand for themselves here: a picture on the map.
class FarmPiece : public GameObject {
public:
    static FarmPiece* create() { return eng::createAutoreleased<FarmPiece>(); }
};

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

eng::Texture2D* pictureTexture() {
    std::vector<unsigned char> pixels(96 * 96 * 4, 0xff);
    std::vector<unsigned char> png;
    stbi_write_png_to_func(appendBytes, &png, 96, 96, 4, pixels.data(), 96 * 4);
    return eng::Texture2D::createWithImage(eng::Image::createWithImageData(png, "piece.png"));
}

// The farm map's size in tiles and points (52 x 64 tiles of 192 x 96).
eng::TileMap* farmMap() {
    std::string gids;
    for (int i = 0; i < 52 * 64; ++i) gids += i ? ",1" : "1";
    const std::string folder = std::filesystem::temp_directory_path().string() + "/";
    const std::string path = folder + "bench_game_scene_map.json";
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) std::abort();
    std::fprintf(file,
                 "{\"orientation\":\"staggered\",\"staggerAxis\":\"y\",\"staggerIndex\":\"odd\","
                 "\"width\":52,\"height\":64,\"tileWidth\":192,\"tileHeight\":96,\"layers\":["
                 "{\"name\":\"ground\",\"width\":52,\"height\":64,\"gids\":[%s]}]}",
                 gids.c_str());
    std::fclose(file);
    // Lookups stay inside the resource folders, so the map's folder is one
    // while it loads.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(folder);
    eng::TileMap* map = eng::TileMap::create("bench_game_scene_map.json");
    files->setSearchPaths(searchPaths);
    std::filesystem::remove(path);
    return map;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    director()->runWithScene(eng::Scene::create());
    director()->mainLoop(kFrame);
    for (auto _ : state) director()->mainLoop(kFrame);
    director()->reset();
}
BENCHMARK(BM_EmptyEngineFrame);

void BM_GameSceneFrameOfAFullFarm(benchmark::State& state) {
    benchfarm::QuietGameSceneManagers managers;
    _debug = true;
    _padPhone = "phone";
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::TileMap* map = farmMap();
    world->setMap(map);
    eng::Node* root = eng::Node::create();
    root->setContentSize(map->getContentSize());
    world->setMapRoot(root);
    eng::Texture2D* texture = pictureTexture();
    for (int i = 0; i < kObjects; ++i) {
        FarmPiece* piece = FarmPiece::create();
        piece->setPosition(static_cast<float>(1300 + (i % 25) * 300),
                           static_cast<float>(1800 + (i / 25) * 170));
        piece->addChild(eng::Sprite::createWithTexture(texture));
        root->addChild(piece);
        world->getWorldObjectList().pushBack(piece);
    }

    GameScene* scene = GameScene::create();
    director()->runWithScene(scene);
    director()->mainLoop(kFrame);
    auto* layer = scene->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName);
    float step = 1.0f;
    for (auto _ : state) {
        // The camera pans, so every transform is computed afresh.
        layer->setPosition(layer->getPosition() + eng::Vec2(step, 0));
        step = -step;
        director()->mainLoop(kFrame);
    }
    director()->reset();
    world->getWorldObjectList().clear();
    world->setMapRoot(nullptr);
    world->setMap(nullptr);
    _debug = false;
}
BENCHMARK(BM_GameSceneFrameOfAFullFarm);

}  // namespace

BENCHMARK_MAIN();
