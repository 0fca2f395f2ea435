#include "game/objects/skinned_building.h"

#include <memory>
#include <utility>

#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/game_globals.h"
#include "game/objects/skeleton_skin.h"
#include "game/world/virtual_3d_bounding.h"

eng::SkeletonAnimation* SkinnedBuilding::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

void SkinnedBuilding::createSkin(const SkinLook& look) {
    eng::SkeletonAnimation* skin = createCachedSkin(look.skeleton);
    if (!skin) return;
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(look.position);
    skin->setScale(_skinScale);
    skin->setAnimation(look.idleTrack, look.idleAnimation, true);
    addChild(skin);
}

void SkinnedBuilding::setUpFixedBuilding(const eng::Size& grid, const char* layoutFile) {
    setGridSize(grid);
    setToLeftRight(0);
    setIsMovable(false);
    setIsFlipable(false);
    setSubMenuFileName("UI/" + _padPhone + layoutFile);
    setSubMenuAnchorPoint(eng::Vec2(0.5f, 0.5f));
    auto bounding = std::make_unique<BuildingBounding>(10.0f);
    bounding->setBoundingSizeWidthGridSize(grid.width, grid.height, 100);
    setVirtual3DBounding(std::move(bounding));
}

bool SkinnedBuilding::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::SkeletonAnimation* skin = getSkin();
    if (skin && !skinContainsPoint(skin, _skinBounds, touch->getLocation())) return false;
    return Building::onTouchBegan(touch, event);
}
