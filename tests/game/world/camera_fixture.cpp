/*
 * Builds a running scene with the gameplay layer and its touch handler over a generated map, so
 * that camera tests work with known sizes. SetUp starts an empty scene, build fills it through
 * placeCamera, and frames then drives the main loop and the wall clock together. The map, its root
 * and the layout globals are shared with the game through singletons and globals, so TearDown
 * clears them only after the director has been reset.
 */
#include "tests/game/world/camera_fixture.h"

#include <cstdio>

#include "engine/events/event_dispatcher.h"
#include "engine/tilemap/tile_map.h"
#include "game/data/static/game_globals.h"
#include "game/world/world_object_manager.h"
#include "tests/support/scoped_search_path.h"
#include "tests/support/temp_dir.h"

namespace farmtest {

eng::TileMap* makeCameraMap() {
    constexpr int kColumns = 52;
    constexpr int kRows = 64;
    std::string gids;
    // The first entry goes in without a comma, which keeps the list of 52 x 64 = 3328 ids valid
    // JSON.
    for (int i = 0; i < kColumns * kRows; ++i) gids += i ? ",1" : "1";
    char head[256];
    std::snprintf(head, sizeof head,
                  "{\"orientation\":\"staggered\",\"staggerAxis\":\"y\",\"staggerIndex\":\"odd\","
                  "\"width\":%d,\"height\":%d,\"tileWidth\":192,\"tileHeight\":96,\"layers\":["
                  "{\"name\":\"ground\",\"width\":%d,\"height\":%d,\"gids\":[",
                  kColumns, kRows, kColumns, kRows);
    // The file only has to exist while create reads it: on return the search path goes first, then
    // the directory.
    TempDir dir;
    dir.write("camera_map.json", std::string(head) + gids + "]}]}");
    ScopedSearchPath mapFolder(dir.path());
    return eng::TileMap::create("camera_map.json");
}

CameraNodes placeCamera(eng::Scene* scene, const std::string& padPhone) {
    _padPhone = padPhone;
    _gameState = 3;
    _isTouchable = true;
    _isGameObjectTouched = false;
    CameraNodes nodes;
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::TileMap* map = makeCameraMap();
    // A map that fails to load leaves the nodes null, which build turns into a test failure.
    if (!map) return nodes;
    world->setMap(map);
    nodes.mapRoot = eng::Node::create();
    nodes.mapRoot->setContentSize(map->getContentSize());
    world->setMapRoot(nodes.mapRoot);
    nodes.layer = GameplayLayer::create();
    scene->addChild(nodes.layer, 1, GameplayLayer::kNodeName);
    nodes.handler = GameplayTouchHandler::create();
    scene->addChild(nodes.handler, 4, GameplayTouchHandler::kNodeName);
    nodes.handler->setGameplayLayer(nodes.layer);
    return nodes;
}

void clearCamera() {
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    WorldObjectManager::getInstance()->setMap(nullptr);
    _padPhone = "pad";
    _gameState = 3;
    _isTouchable = false;
}

void CameraTest::SetUp() {
    scene = eng::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.0f);
}

void CameraTest::build(const std::string& padPhone) {
    const CameraNodes nodes = placeCamera(scene, padPhone);
    ASSERT_NE(nodes.layer, nullptr);
    layer = nodes.layer;
    handler = nodes.handler;
    mapRoot = nodes.mapRoot;
    frames(1);
}

void CameraTest::TearDown() {
    director()->getEventDispatcher()->removeAllEventListeners();
    director()->reset();
    clearCamera();
}

void CameraTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the loop so that the frame sees the new time; sixty frames make
        // 1.00002 s of wall clock.
        clock.advanceMicros(16667);
        director()->mainLoop(1.0f / 60.0f);
    }
}

eng::Vec2 CameraTest::mapPointUnder(const eng::Vec2& screen) const {
    return mapRoot->convertToNodeSpace(screen);
}

eng::Vec2 CameraTest::screenOf(const eng::Vec2& layerPoint) const {
    return layer->convertToWorldSpace(layerPoint);
}

}  // namespace farmtest
