/*
 * Gives a building its skeleton skin, its fixed placement and a touch test on the skin's boxes. A
 * subclass sets _skinScale before createSkin, which reads it once.
 */
#include "game/objects/skinned_building.h"

#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/static/game_globals.h"
#include "game/objects/skeleton_skin.h"
#include "game/objects/world_record.h"

eng::SkeletonAnimation* SkinnedBuilding::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

eng::SkeletonAnimation* SkinnedBuilding::createSkin(const SkinLook& look) {
    eng::SkeletonAnimation* skin = addCachedSkin(this, look.skeleton, look.position, _skinScale);
    if (skin && !look.idleAnimation.empty()) {
        skin->setAnimation(look.idleTrack, look.idleAnimation, true);
    }
    return skin;
}

void SkinnedBuilding::setUpFixedBuilding(const eng::Size& grid, const char* layoutFile) {
    setUpTileFootprint(this, grid);
    setToLeftRight(0);
    setIsMovable(false);
    setIsFlipable(false);
    // The layout file must start with a slash, as "/roadside_shop.csb" does, because none is added
    // after _padPhone.
    setSubMenuFileName("UI/" + _padPhone + layoutFile);
    setSubMenuAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

bool SkinnedBuilding::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::SkeletonAnimation* skin = getSkin();
    // A null skin skips this test on purpose: skinContainsPoint would return false and the
    // building could not be touched at all.
    if (skin && !skinContainsPoint(skin, _skinBounds, touch->getLocation())) return false;
    return Building::onTouchBegan(touch, event);
}
