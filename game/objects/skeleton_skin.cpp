/*
 * Looks up preloaded skeleton data by name, builds skin nodes over it and hit-tests them. The
 * creating functions call one another in a chain, and a null from the lookup passes up through it,
 * so a missing skeleton leaves the owner unchanged.
 */
#include "game/objects/skeleton_skin.h"

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/world/asset_manager.h"

eng::SkeletonData* findCachedSkeletonData(const std::string& name) {
    const AssetManager::SkeletonDataCache& cache =
        AssetManager::getInstance()->getSkeletonDataCache();
    auto found = cache.find(name);
    // A name that is not in the cache returns silently; an entry that is present but null is
    // logged.
    if (found == cache.end()) return nullptr;
    if (!found->second) {
        eng::log("cacheData is null");
        return nullptr;
    }
    return found->second.get();
}

eng::SkeletonAnimation* createCachedSkin(const std::string& name) {
    eng::SkeletonData* data = findCachedSkeletonData(name);
    if (!data) return nullptr;
    eng::SkeletonAnimation* skin = eng::SkeletonAnimation::createWithData(data, false);
    if (!skin) return nullptr;
    // The getSkin methods of the owners find the node by this exact name.
    skin->setName("Skin");
    skin->setToSetupPose();
    return skin;
}

eng::SkeletonAnimation* addCachedSkin(eng::Node* owner, const std::string& name,
                                      const eng::Vec2& position, float scale) {
    eng::SkeletonAnimation* skin = createCachedSkin(name);
    if (!skin) return nullptr;
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(position);
    skin->setScale(scale);
    owner->addChild(skin);
    return skin;
}

bool skinContainsPoint(eng::SkeletonAnimation* skin, eng::SkeletonBounds& bounds,
                       const eng::Vec2& worldPoint) {
    if (!skin) return false;
    // The boxes follow the current pose, so old bounds would test where the skeleton was. The
    // point is converted to the skin's own space, which accounts for its position and scale.
    bounds.update(*skin->getSkeleton());
    return bounds.containsPoint(skin->convertToNodeSpace(worldPoint)) != nullptr;
}
