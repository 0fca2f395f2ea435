#include "desktop/gallery/farm_overview_scene.h"

#include <algorithm>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tile_map.h"
#include "game/world/world_object_manager.h"

FarmOverviewScene* FarmOverviewScene::create() {
    return eng::createAutoreleased<FarmOverviewScene>();
}

bool FarmOverviewScene::init() {
    if (!eng::Scene::init()) return false;
    eng::Node* root = gallery::buildDemoFarm();
    if (!root) return false;
    // The map's box in the root's space: the layout may place the tile map
    // off the root's origin. World building has made the map's content size
    // its drawn size (the stagger included), so the box is the whole map.
    const eng::Rect box = WorldObjectManager::getInstance()->getMap()->getBoundingBox();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float scale = std::min(visible.width / box.size.width, visible.height / box.size.height);
    root->setScale(scale);
    root->setPosition((visible.width - box.size.width * scale) / 2 - box.origin.x * scale,
                      (visible.height - box.size.height * scale) / 2 - box.origin.y * scale);
    addChild(root);
    return true;
}
