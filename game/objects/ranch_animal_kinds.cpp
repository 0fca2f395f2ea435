/*
 * Gives the ranch animals their looks: three constant tables describe the kinds, and one shared
 * class plays the animations they name. A state's enter calls the matching action here, which
 * starts an animation on that state's own track and, for one that plays once, queues a delayed
 * callback that moves the animal to its next state. Idle and eating lead to Walk, while harvest
 * leads through Activate back to Starve as long as the animal is still hungry. The callbacks are
 * actions on the animal, so stopping its actions also cancels the pending change. Without a skin,
 * the animations and their callbacks are skipped.
 */
#include "game/objects/ranch_animal_kinds.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/objects/skeleton_skin.h"

namespace {

// The values are positional and must keep the field order of RanchAnimalKindInfo. Draws run from 1
// to 100 with a threshold of 50, so 51 to 100, half of the values, pick finish_B.
const RanchAnimalKindInfo kChicken{"productproducer-01",
                                   "rawproduct-01",
                                   eng::Size(50, 60),
                                   30,
                                   20,
                                   3.0f,
                                   0.35f,
                                   "chicken",
                                   "stand_A",
                                   "stand_A",
                                   "walk",
                                   {"starve_A"},
                                   "eat",
                                   "finish_A",
                                   "finish_B",
                                   1,
                                   100,
                                   50,
                                   "harvest",
                                   "stand_B",
                                   false};

// Draws run from 0 to 99 with a threshold of 49, so 50 to 99 pick finish_B, again half of the
// values.
const RanchAnimalKindInfo kCow{"productproducer-02",
                               "rawproduct-02",
                               eng::Size(140, 140),
                               66,
                               24,
                               4.0f,
                               1.0f,
                               "cow",
                               "stand_A",
                               "stand_A",
                               "walk",
                               {"starve_A"},
                               "eat",
                               "finish_A",
                               "finish_B",
                               0,
                               99,
                               49,
                               "harvest",
                               "activate",
                               true};

// With no second finish animation the three draw numbers are never used, and with no activate
// animation the animal goes from harvest to Starve without a pose in between.
const RanchAnimalKindInfo kPig{"productproducer-03",
                               "rawproduct-03",
                               eng::Size(110, 110),
                               36,
                               22,
                               5.0f,
                               0.7f,
                               "pig",
                               "production_look",
                               "production_look",
                               "production_RUN",
                               {"hungry", "hungry_look", "hungry_look2", "hungry_look3"},
                               "production_eat",
                               "ready_wait",
                               nullptr,
                               0,
                               0,
                               0,
                               "ready_to_hungry",
                               nullptr,
                               false};

}  // namespace

Chicken::Chicken() : SkinnedRanchAnimal(kChicken) {}
Cow::Cow() : SkinnedRanchAnimal(kCow) {}
Pig::Pig() : SkinnedRanchAnimal(kPig) {}

// Only a reference to the kind is kept, so the table must outlive the animal; the tables above
// last as long as the program.
SkinnedRanchAnimal::SkinnedRanchAnimal(const RanchAnimalKindInfo& kind) : _kind(kind) {
    _skinScale = kind.skinScale;
}

// The base init comes first because it creates the state machine and sets the walk period to 3
// seconds, which the kind's own value then replaces. The content size must be set before the skin,
// which is centred by it, and the skin must exist before the change to Starve, which plays an
// animation on it.
bool SkinnedRanchAnimal::init() {
    if (!RanchAnimal::init()) return false;
    setContentSize(_kind.contentSize);
    setBoundingSphereRadius(_kind.boundingSphereRadius);
    setWorldObjectModelID(_kind.modelId);
    _prodId = _kind.productId;
    setWalkActionTimer(_kind.walkPeriod);
    setSpd(_kind.speed);
    createSkinNode();
    scheduleUpdate();
    getAI()->changeState(RanchAnimalState::Starve);
    return true;
}

void SkinnedRanchAnimal::createSkinNode() {
    eng::SkeletonAnimation* skin = createCachedSkin(_kind.skeleton);
    if (!skin) return;
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // The skin stands on the bottom edge, centred: a cow 140 wide puts it at x 70.
    skin->setPosition(eng::Vec2(getContentSize().width * 0.5f, 0.0f));
    skin->setScale(_skinScale);
    skin->setAnimation(kFirstPoseTrack, _kind.firstPose, false);
    addChild(skin);
}

eng::SkeletonAnimation* SkinnedRanchAnimal::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

// The busy test keeps a repeated call from restarting an animation that is already on its track.
// Tracks play side by side, so the previous state's animation would mix with the new one if the
// tracks were not cleared. An animation that cannot be set also gives false, but by then the
// tracks are already empty.
bool SkinnedRanchAnimal::startAnimation(int track, const std::string& name, bool loop) {
    eng::SkeletonAnimation* skin = getSkin();
    if (!skin || skin->getCurrent(track)) return false;
    skin->clearTracks();
    return skin->setAnimation(track, name, loop) != nullptr;
}

// An unknown animation counts as length 0, so the callback still runs and the animal does not stay
// stuck in its state.
void SkinnedRanchAnimal::afterAnimation(const std::string& name, std::function<void()> then) {
    const eng::Animation* animation = getSkin() ? getSkin()->findAnimation(name) : nullptr;
    const float length = animation ? animation->getDuration() : 0.0f;
    runAction(eng::Sequence::create(eng::DelayTime::create(length),
                                    eng::CallFunc::create(std::move(then))));
}

// Tested when the callback fires, not when it is queued: an animal fed during its harvest
// animation is no longer hungry and must not be pulled out of eating or walking.
void SkinnedRanchAnimal::changeStateWhenStarving(State<RanchAnimal>& state) {
    if (getIsStarve()) getAI()->changeState(state);
}

void SkinnedRanchAnimal::onIdleAction() {
    // When the idle track is busy, no second callback is queued.
    if (!startAnimation(kIdleTrack, _kind.idle, false)) return;
    afterAnimation(_kind.idle, [this] { getAI()->changeState(RanchAnimalState::Walk); });
}

void SkinnedRanchAnimal::onWalkAction() { startAnimation(kWalkTrack, _kind.walk, true); }

void SkinnedRanchAnimal::onStarveAction() {
    eng::SkeletonAnimation* skin = getSkin();
    if (!skin || skin->getCurrent(kStarveTrack) || _kind.starve.empty()) return;
    const int count = static_cast<int>(_kind.starve.size());
    // Integer division spreads the draw evenly: with four animations 0 to 24 give 0, 25 to 49 give
    // 1 and 99 gives 396 / 100 = 3, so the index stays below count.
    const int pick = count == 1 ? 0 : eng::randomInt(0, 99) * count / 100;
    startAnimation(kStarveTrack, _kind.starve[static_cast<size_t>(pick)], true);
}

void SkinnedRanchAnimal::onEatAction() {
    eng::SkeletonAnimation* skin = getSkin();
    if (!skin || skin->getCurrent(kEatTrack)) return;
    // Clearing tracks leaves the skeleton in its last pose, so slots changed by an earlier
    // animation are put back before eating starts.
    if (_kind.settlesPose) skin->setSlotsToSetupPose();
    startAnimation(kEatTrack, _kind.eat, false);
    afterAnimation(_kind.eat, [this] { getAI()->changeState(RanchAnimalState::Walk); });
}

void SkinnedRanchAnimal::onFinishAction() {
    // A pending idle or eat end must not pull a finished animal back to Walk.
    stopAllActions();
    eng::SkeletonAnimation* skin = getSkin();
    if (!skin || skin->getCurrent(kFinishTrack)) return;
    // A kind without finishB makes no draw at all.
    const bool second =
        _kind.finishB && eng::randomInt(_kind.drawLow, _kind.drawHigh) > _kind.drawThreshold;
    startAnimation(kFinishTrack, second ? _kind.finishB : _kind.finishA, true);
}

void SkinnedRanchAnimal::onHarvestAction() {
    if (_kind.settlesPose) eng::trace("Harvest");
    if (!startAnimation(kHarvestTrack, _kind.harvest, false)) return;
    afterAnimation(_kind.harvest, [this] {
        // RaHarvest sets the hungry flag only after this action has started; it is read here, at
        // the animation's end, so an animal fed meanwhile keeps its bones as they are.
        if (_kind.settlesPose && getIsStarve() && getSkin()) getSkin()->setBonesToSetupPose();
        changeStateWhenStarving(RanchAnimalState::Activate);
    });
}

void SkinnedRanchAnimal::onActivateAction() {
    if (!_kind.activate) {
        // Stops the harvest animation, which nothing else would clear before Starve begins.
        if (eng::SkeletonAnimation* skin = getSkin()) skin->clearTracks();
        changeStateWhenStarving(RanchAnimalState::Starve);
        return;
    }
    if (_kind.settlesPose) eng::trace("Activate");
    if (!startAnimation(kActivateTrack, _kind.activate, false)) return;
    afterAnimation(_kind.activate, [this] { changeStateWhenStarving(RanchAnimalState::Starve); });
}

// States are single shared objects, so comparing addresses tells which one is current. Entering
// Finish sets the finish flag before the base moves the progress bar on, and update then does not
// finish the animal a second time.
bool SkinnedRanchAnimal::instantFinish() {
    if (&getAI()->getCurrentState() == &RanchAnimalState::Finish) return false;
    getAI()->changeState(RanchAnimalState::Finish);
    return RanchAnimal::instantFinish();
}
