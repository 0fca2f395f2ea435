/*
 * Gives seven machine kinds their data and the skeleton behaviour they share. Each kind's table
 * feeds init, which sizes the machine, builds the skin, and sets up its footprint, product list
 * and touches. Afterwards the idle and working hooks choose the looping animation, while a touch
 * is tested against the skeleton and answered with a tap animation on a separate track. Much of
 * this is skipped without a skin, as when the construction box stands in its place. The bakery
 * adds tutorial messages and the feed mill a further touch test.
 */
#include "game/objects/machine_kinds.h"

#include "engine/actions/actions.h"
#include "engine/events/touch.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/world_record.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/utils.h"
#include "game/world/asset_manager.h"

namespace {

// Both bakery messages go out under this key, "constructed" when the box is ready and "launched"
// when the skin is built.
constexpr const char kTutorialKey[] = "machine_construct_tutorial";

}  // namespace

// The values are positional and must follow the field order of MachineKindInfo. Machines hold a
// reference to their table, not a copy, so it has to outlive them.
const MachineKindInfo Bakery::kInfo = {"productionbuilding-01",
                                       {356, 392},
                                       {3, 3},
                                       {0, 120},
                                       "bakery",
                                       "push_open",
                                       "door_close",
                                       {"product-01-01", "product-01-02", "product-01-03"}};
// The null is tapFollowUp: a tap plays "push" and queues nothing after it.
const MachineKindInfo Feedmill::kInfo = {
    "productionbuilding-02",          {430, 410}, {3, 3}, {-25, 80}, "feedmill", "push", nullptr,
    {"feed-01", "feed-02", "feed-03"}};
const MachineKindInfo Dairy::kInfo = {"productionbuilding-03",
                                      {604, 554},
                                      {4, 4},
                                      {-30, 140},
                                      "dairy",
                                      "push_open",
                                      "door_close",
                                      {"product-03-01", "product-03-02", "product-03-03"}};
const MachineKindInfo SugarMill::kInfo = {"productionbuilding-04",
                                          {286, 270},
                                          {2, 2},
                                          {-35, 50},
                                          "sugar_mill",
                                          "push_open",
                                          nullptr,
                                          {"product-04-01", "product-04-02", "product-04-03"}};
const MachineKindInfo PopcornPot::kInfo = {
    "productionbuilding-05", {398, 325}, {3, 3},  {-15, 130},
    "popcorn_pot",           "push",     nullptr, {"product-05-01"}};
const MachineKindInfo BbqGrill::kInfo = {"productionbuilding-06",
                                         {318, 260},
                                         {2, 2},
                                         {0, 40},
                                         "bbq_grill",
                                         "push_open",
                                         "door_close",
                                         {"product-06-01", "product-06-02"}};
const MachineKindInfo PieOven::kInfo = {
    "productionbuilding-07", {380, 430}, {3, 3}, {0, 120}, "pie_oven", "push_open", "door_close",
    {"product-07-01"}};

// The content size must be set before createSkinNode, which centres the skin on half the width.
// createSkinNode is virtual, so a bakery runs its own version from here.
bool SkinnedMachine::init() {
    if (!Machine::init()) return false;
    setContentSize(_kind.contentSize);
    createSkinNode();
    setUpTileFootprint(this, _kind.gridSize);
    setToLeftRight(0);
    setIsMovable(true);
    setIsFlipable(true);
    setSubMenuAnchorPoint(eng::Vec2(0.3f, 0.0f));
    setWorldObjectModelID(_kind.modelId);
    setUpItemIDList();
    addTouchEvents();
    scheduleUpdate();
    setCompletedMenuPosOffset(_kind.completedMenuPosOffset);
    setHelpMarkPosition(eng::Vec2(60, 40));
    return true;
}

// "help" takes index 0 and the products follow in table order; the popcorn pot gets "help",
// "product-05-01". Using assign drops earlier contents, so a second call does not double the list.
void SkinnedMachine::setUpItemIDList() {
    _itemIds.assign(1, "help");
    _itemIds.insert(_itemIds.end(), _kind.items.begin(), _kind.items.end());
}

CustomSpineAnimation* SkinnedMachine::getSkin() const {
    return dynamic_cast<CustomSpineAnimation*>(getChildByName("Skin"));
}

// Without skeleton data the machine simply has no skin, which is why users of getSkin test for
// null.
void SkinnedMachine::createSkinNode() {
    eng::SkeletonData* data = AssetManager::getInstance()->getSkeletonData(_kind.skeleton);
    if (!data) return;
    CustomSpineAnimation* skin = CustomSpineAnimation::createWithData(
        data, eng::Vec3(1.085f, 1.085f, 0), eng::Vec3(0, -8, 0), 0.0f, false);
    if (!skin) return;
    skin->setName("Skin");
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(eng::Vec2(getContentSize().width / 2, 0));
    skin->setScale(kSkinScale);
    skin->setToSetupPose();
    skin->setSkin("lv1");
    skin->setAnimation(kStartTrack, "stop", true);
    addChild(skin);
    // Taken after the pose, skin and first animation are set, so the touch test has bounds to
    // start from.
    _skinBounds.update(*skin->getSkeleton());
}

// The occupied track itself records which state is showing. Going from working to idle, track 2 is
// empty, so all tracks are cleared and "stop" loops there; the next call finds track 2 in use and
// returns. Clearing also ends a tap animation still playing.
void SkinnedMachine::showState(int track, const char* animation) {
    CustomSpineAnimation* skin = getSkin();
    if (!skin || skin->getCurrent(track)) return;
    skin->clearTracks();
    skin->setAnimation(track, animation, true);
}

void SkinnedMachine::onIdle() {
    Machine::onIdle();
    showState(kStopTrack, "stop");
}

void SkinnedMachine::onWorking() {
    Machine::onWorking();
    showState(kWorkingTrack, "working");
}

// Once launched, a touch must hit the skeleton's shape, not merely the content rectangle. Before
// launch, or without a skin, the decision is left to the base class.
bool SkinnedMachine::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    CustomSpineAnimation* skin = getSkin();
    if (getProductionBuildingInfo()->is_launched && skin &&
        !skeletonContains(skin, _skinBounds, touch->getLocation())) {
        return false;
    }
    return Machine::onTouchBegan(touch, event);
}

void SkinnedMachine::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    CustomSpineAnimation* skin = getSkin();
    if (getProductionBuildingInfo()->is_launched && skin) {
        // The tap has its own track, so the looping state animation is not replaced and needs no
        // restart afterwards.
        eng::TrackEntry* tap = skin->setAnimation(kTapTrack, _kind.tapAnimation, false);
        if (tap && _kind.tapFollowUp) skin->addAnimation(kTapTrack, _kind.tapFollowUp, false);
        // Pausing is held off while the tap animation plays, then allowed again by the delayed
        // call. If the animation could not be set, the delay is zero.
        setCanPause(false);
        runAction(eng::Sequence::create(eng::DelayTime::create(tap ? tap->getAnimationEnd() : 0.0f),
                                        eng::CallFunc::create([this] { setCanPause(true); })));
    }
    Machine::onTouchEnded(touch, event);
}

void SkinnedMachine::update(float dt) {
    Machine::update(dt);
    updateLastFrameGameObjectState();
}

// An occupied kBoxReadyTrack is the sole sign that the message has gone out. The base update must
// therefore come last: run first, it would fill the track and the message would not be sent.
void Bakery::update(float dt) {
    const ProductionBuildingData* info = getProductionBuildingInfo();
    CustomSpineAnimation* box = getConstructionBox();
    // Only in the frame the box turns ready: the base's step that follows
    // starts the ready animation.
    if (!info->is_launched && box && !box->getCurrent(kBoxReadyTrack) &&
        static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) >=
            info->finish_time) {
        Utils::sendMessageToTutorialListener(kTutorialKey, "constructed");
    }
    SkinnedMachine::update(dt);
}

void Bakery::createSkinNode() {
    SkinnedMachine::createSkinNode();
    if (!getSkin()) return;
    setCanPause(true);
    // init also comes through here, so the flag keeps an unlaunched bakery from reporting a
    // launch.
    if (getProductionBuildingInfo()->is_launched) {
        Utils::sendMessageToTutorialListener(kTutorialKey, "launched");
    }
}

// A launched feed mill needs both tests to pass, rectangle first and then skeleton. An unlaunched
// one skips both.
bool Feedmill::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (getProductionBuildingInfo()->is_launched &&
        !Utils::nodeContainsPoint(this, touch->getLocation())) {
        return false;
    }
    return SkinnedMachine::onTouchBegan(touch, event);
}
