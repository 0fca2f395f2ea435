#include "game/objects/skinned_building.h"

#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/game_globals.h"
#include "game/objects/skeleton_skin.h"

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

std::string SkinnedBuilding::layoutPath(const char* file) { return "UI/" + _padPhone + file; }

bool SkinnedBuilding::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::SkeletonAnimation* skin = getSkin();
    if (skin && !skinContainsPoint(skin, _skinBounds, touch->getLocation())) return false;
    return Building::onTouchBegan(touch, event);
}
