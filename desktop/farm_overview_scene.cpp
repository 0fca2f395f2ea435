#include "desktop/farm_overview_scene.h"

#include <algorithm>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tile_map.h"
#include "game/app/demo_data_loader.h"
#include "game/data/game_globals.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

FarmOverviewScene* FarmOverviewScene::create() {
    return eng::createAutoreleased<FarmOverviewScene>();
}

bool FarmOverviewScene::init() {
    if (!eng::Scene::init()) return false;
    // The demo farm: packaged player data, no server.
    _debug = true;
    loadDemoData();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    if (!world->initGameObjects() || !world->getMapRoot() || !world->getMap()) {
        eng::log("FarmOverviewScene: the farm could not be built");
        return false;
    }
    // The map's box in the root's space: the layout may place the tile map
    // off the root's origin.
    eng::Node* root = world->getMapRoot();
    const eng::Rect box = world->getMap()->getBoundingBox();
    const float mapWidth = Utils::getIsometricStaggeredMapWidth(world->getMap());
    const float mapHeight = Utils::getIsometricStaggeredMapHeight(world->getMap());
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float scale = std::min(visible.width / mapWidth, visible.height / mapHeight);
    root->setScale(scale);
    root->setPosition((visible.width - mapWidth * scale) / 2 - box.origin.x * scale,
                      (visible.height - mapHeight * scale) / 2 - box.origin.y * scale);
    addChild(root);
    return true;
}
