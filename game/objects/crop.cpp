/*
 * Drives a planted crop from sprout to harvest. Each frame, update compares the server time with
 * the finish time of the field's front job and moves the skeleton to the matching stage, each
 * stage on its own track, so an occupied track also tells that the stage was entered. Harvesting
 * runs apart from that clock: onHarvestAction marks the crop destroyed, plays the last animation,
 * frees the field and then sends the icon off, whose landing removes the crop. While a growing or
 * harvest animation plays, the field is kept from pausing.
 */
#include "game/objects/crop.h"

#include <cstdint>
#include <new>
#include <string>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/vec3.h"
#include "game/data/player/item_reward_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_slot.h"
#include "game/objects/skeleton_skin.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"

namespace {

const char kSkinName[] = "Skin";

// The field's front job; null for a field without a record or a job.
ProductionData* frontJob(const FarmSlot* field) {
    const ProductionBuildingData* info = field ? field->getProductionBuildingInfo() : nullptr;
    if (!info || info->getProductions().empty()) return nullptr;
    return info->getProductions().front();
}

}  // namespace

// Returns an autoreleased crop, so the caller must add it to a parent or retain it. A failed init
// deletes it and gives null.
Crop* Crop::create(const std::string& cropId) {
    Crop* crop = new (std::nothrow) Crop(cropId);
    if (crop && crop->init()) {
        crop->autorelease();
        return crop;
    }
    delete crop;
    return nullptr;
}

bool Crop::init() {
    if (!eng::Node::init()) return false;
    _isReady = false;
    _isDestory = false;
    setContentSize(eng::Size(192, 96));
    setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    createSkinNode();
    // As a game object's: a hidden skin lets its field's visit pass it by.
    setDrawsOnlyThroughChildren(true);
    scheduleUpdate();
    _isStageB = false;
    return true;
}

Crop::~Crop() {
    if (_skin) _skin->release();
}

// The cast is repeated only when the parent pointer changes, as this runs several times a frame. A
// parent that is no FarmSlot gives null, so callers must test the result.
FarmSlot* Crop::getField() const {
    if (getParent() != _fieldParent) {
        _fieldParent = getParent();
        _field = dynamic_cast<FarmSlot*>(getParent());
    }
    return _field;
}

// A skin that was taken off the crop counts as no skin, although the crop's own retain still keeps
// it in memory.
CustomSpineAnimation* Crop::getSkin() const {
    return _skin && _skin->getParent() == this ? _skin : nullptr;
}

void Crop::createSkinNode() {
    // When no skeleton data is cached for the id, the crop goes on without a skin; growth and
    // harvest have branches for that case.
    eng::SkeletonData* data = findCachedSkeletonData(_cropId);
    if (!data) return;
    CustomSpineAnimation* skin = CustomSpineAnimation::createWithData(
        data, eng::Vec3(1.085f, 1.085f, 0.0f), eng::Vec3(0.0f, -8.0f, 0.0f), -0.1f, false);
    if (!skin) return;
    skin->setName(kSkinName);
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(eng::Vec2(getContentSize().width / 2, 0.0f));
    skin->setScale(_skinScale);
    skin->setToSetupPose();
    addChild(skin);
    // This retain is paired with the release in the destructor, or with the one below when a later
    // call replaces the skin.
    skin->retain();
    if (_skin) _skin->release();
    _skin = skin;
    playOnce("stage_a", kStageATrack);
}

void Crop::playOnce(const std::string& animation, int track) {
    CustomSpineAnimation* skin = getSkin();
    if (!skin) return;
    eng::TrackEntry* entry = skin->setAnimation(track, animation, false);
    const float length = entry ? entry->getAnimationEnd() : 0.0f;
    // The field is looked up when the callback fires, not here, because the first call comes from
    // init, before the crop has a parent. With no track entry the delay is zero.
    runAction(eng::Sequence::create({eng::DelayTime::create(length), eng::CallFunc::create([this] {
                                         if (FarmSlot* field = getField()) field->setCanPause(true);
                                     })}));
}

void Crop::onEnter() {
    eng::Node::onEnter();
    // Holds the pause off while the first stage plays; the callback queued by playOnce allows it
    // again.
    if (FarmSlot* field = getField()) field->setCanPause(false);
}

void Crop::update(float dt) {
    eng::Node::update(dt);
    FarmSlot* field = getField();
    // updateGrowth uses the job without a null test, so the frontJob check here is its
    // precondition.
    if (field && field->getIsBelongToPlayer() && !_isDestory && frontJob(field)) updateGrowth();
    updateCulling();
}

void Crop::updateGrowth() {
    FarmSlot* field = getField();
    const ProductionData* job = frontJob(field);
    CustomSpineAnimation* skin = getSkin();
    const int64_t now =
        static_cast<int64_t>(ServerTimeManager::getInstance()->getFrameServerTime());
    if (now < job->finish_time) {
        // A duration of zero or less is asked for again on the next frame.
        if (_duration <= 0) {
            _duration = StaticDataManager::getInstance()->getItemProduceDuration(_cropId);
        }
        const int duration = _duration;
        // Times are in milliseconds and the division drops the fraction. For a 120 s crop with
        // 118000 ms left, elapsed is 120 - 118 = 2, not yet above the threshold; with 117999 ms
        // left it is 120 - 117 = 3, and "stage_b" starts.
        const float elapsed =
            static_cast<float>(duration) - static_cast<float>((job->finish_time - now) / 1000);
        // The skin's track is asked last: most frames of a growing crop end
        // at the cheaper tests, without reaching into the skin.
        if (elapsed > kStageBThreshold && !_isStageB &&
            (!skin || !skin->getCurrent(kStageBTrack))) {
            _isStageB = true;
            if (skin) skin->clearTracks();
            playOnce("stage_b", kStageBTrack);
            field->setCanPause(false);
        }
        return;
    }
    // Ripe. Without a skin the ripe state is still entered once.
    if (skin ? skin->getCurrent(kStageCTrack) != nullptr : _isReady) return;
    if (skin) {
        // The ripe loop only sways: without the setup pose a crop that was
        // ripe when restored would keep the sprout's first growing frame.
        skin->clearTracks();
        skin->setToSetupPose();
        skin->setAnimation(kStageCTrack, "stage_c", true);
    }
    _isReady = true;
    Utils::sendMessageToTutorialListener("farmslot_harvest_tutorial", "ready_for_harvest");
}

void Crop::updateCulling() {
    const FarmSlot* field = getField();
    GameObject::cullSkin(*this, getSkin(), field && field->getCanPause());
}

void Crop::onHarvestAction() {
    CustomSpineAnimation* skin = getSkin();
    // Without a skin the destroyed mark is what keeps a second harvest out.
    if (skin ? skin->getCurrent(kStageDTrack) != nullptr : _isDestory) return;
    FarmSlot* field = getField();
    _isReady = false;
    // Set at once, not when the animation ends: update skips growth for a destroyed crop.
    // Otherwise the next frame would find the job finished and the ripe track empty, and would
    // start "stage_c" over the harvest.
    _isDestory = true;

    float length = 0.0f;
    if (skin) {
        skin->clearTracks();
        eng::TrackEntry* entry = skin->setAnimation(kStageDTrack, "stage_d", false);
        if (entry) length = entry->getAnimationEnd();
    }
    runAction(eng::Sequence::create({eng::DelayTime::create(length), eng::CallFunc::create([this] {
                                         // The field is free as soon as the animation ends, before
                                         // the icon has landed.
                                         if (FarmSlot* owner = getField()) owner->setIsUsing(false);
                                         getItemAction();
                                     })}));
    if (field) field->setCanPause(false);
    SoundManager::getInstance()->playCropHarvestEffect();
}

void Crop::getItemAction() {
    const eng::Vec2 start =
        getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    // The crop goes when its icon has landed; it is kept alive until then.
    retain();
    UIAction::getItem(_cropId, "+" + std::to_string(FarmSlot::kHarvestQuantity), 0.5f, 0.0f, start,
                      eng::CallFunc::create([this] {
                          Utils::sendMessageToTutorialListener("farmslot_seed_tutorial",
                                                               "ready_for_seed");
                          // The order matters: leaving the parent may drop the last other
                          // reference, so the crop's own retain is given up only afterwards.
                          removeFromGame();
                          release();
                      }));
    const int exp = StaticDataManager::getInstance()->getItemExp(_cropId);
    UIAction::getExp("+" + std::to_string(exp), 0.5f, 0.2f, start);
    ItemRewardManager::getInstance()->tryGetItemReward(exp, this);
}

void Crop::removeFromGame() {
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
