#include "desktop/farm_overview_scene.h"

#include <algorithm>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tile_map.h"
#include "game/app/demo_data_loader.h"
#include "game/data/game_globals.h"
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
    // The tile outlines of the demo mode would cover the farm at this scale.
    if (eng::Node* outlines =
            world->getMap()->getChildByName(WorldObjectManager::kTileOutlinesName)) {
        outlines->setVisible(false);
    }
    // The map's box in the root's space: the layout may place the tile map
    // off the root's origin. World building has made the map's content size
    // its drawn size (the stagger included), so the box is the whole map.
    eng::Node* root = world->getMapRoot();
    const eng::Rect box = world->getMap()->getBoundingBox();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float scale = std::min(visible.width / box.size.width, visible.height / box.size.height);
    root->setScale(scale);
    root->setPosition((visible.width - box.size.width * scale) / 2 - box.origin.x * scale,
                      (visible.height - box.size.height * scale) / 2 - box.origin.y * scale);
    addChild(root);
    return true;
}
