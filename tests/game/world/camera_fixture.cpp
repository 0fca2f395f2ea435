#include "tests/game/world/camera_fixture.h"

#include <cstdio>

#include "engine/events/event_dispatcher.h"
#include "engine/tilemap/tile_map.h"
#include "game/app/game_scene_managers.h"
#include "game/data/game_globals.h"
#include "game/world/world_object_manager.h"
#include "tests/support/temp_dir.h"

namespace farmtest {

class CameraTest::SilentManagers : public GameSceneManagers {
public:
    SilentManagers() { replaceInstance(this); }
    ~SilentManagers() override { replaceInstance(nullptr); }
    void pushAndSendActions() override {}
    void writeHelperList() override {}
    void writeTutorialProgress() override {}
    void writeGuildData() override {}
};

eng::TileMap* makeCameraMap() {
    constexpr int kColumns = 52;
    constexpr int kRows = 64;
    std::string gids;
    for (int i = 0; i < kColumns * kRows; ++i) gids += i ? ",1" : "1";
    char head[256];
    std::snprintf(head, sizeof head,
                  "{\"orientation\":\"staggered\",\"staggerAxis\":\"y\",\"staggerIndex\":\"odd\","
                  "\"width\":%d,\"height\":%d,\"tileWidth\":192,\"tileHeight\":96,\"layers\":["
                  "{\"name\":\"ground\",\"width\":%d,\"height\":%d,\"gids\":[",
                  kColumns, kRows, kColumns, kRows);
    TempDir dir;
    dir.write("camera_map.json", std::string(head) + gids + "]}]}");
    return eng::TileMap::create(dir.path() + "camera_map.json");
}

void CameraTest::SetUp() {
    _managers = new SilentManagers();
    _gameState = 3;
    _isTouchable = true;
    _isGameObjectTouched = false;
    scene = eng::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.0f);
}

void CameraTest::build(const std::string& padPhone) {
    _padPhone = padPhone;
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::TileMap* map = makeCameraMap();
    ASSERT_NE(map, nullptr);
    world->setMap(map);
    mapRoot = eng::Node::create();
    mapRoot->setContentSize(map->getContentSize());
    world->setMapRoot(mapRoot);
    layer = GameplayLayer::create();
    scene->addChild(layer, 1, GameplayLayer::kNodeName);
    handler = GameplayTouchHandler::create();
    scene->addChild(handler, 4, GameplayTouchHandler::kNodeName);
    handler->setGameplayLayer(layer);
    frames(1);
}

void CameraTest::TearDown() {
    director()->getEventDispatcher()->removeAllEventListeners();
    director()->reset();
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    WorldObjectManager::getInstance()->setMap(nullptr);
    delete _managers;
    // Back to the globals' start-up values.
    _padPhone = "pad";
    _gameState = 3;
    _isTouchable = false;
}

void CameraTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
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
