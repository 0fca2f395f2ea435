/*
 * Drives the truck along two scripted routes and turns taps on the resting truck into a gold
 * collection or the order menu. Both routes are action sequences that mix moves with instant
 * animation changes. The moving flag is raised before a run starts and lowered by the run's last
 * step; in between, taps and further runs are refused. While it is up, update drags the depth box
 * along with the node, and a separate focus flag makes update keep the camera on the truck.
 */
#include "game/objects/truck.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/skeleton_skin.h"
#include "game/objects/trade_menus.h"
#include "game/services/utils.h"
#include "game/world/virtual_3d_bounding.h"

const eng::Vec2 Truck::kHomePosition(4985, 3450);

namespace {

const char kTutorialKey[] = "truck_order_tutorial";
// A finger that moves further than this is no longer a tap.
// The camera looks this far above the truck.
const eng::Vec2 kFocusOffset(0, 100);

}  // namespace

bool Truck::init() {
    if (!FreeRunObject::init()) return false;
    setContentSize(eng::Size(300, 260));
    setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    setBoundingSphereRadius(120);
    setGridSize(eng::Size(2, 2));
    setIsMovable(false);
    createSkinNode();
    // The box is sized and offset before the move, since the local pointer is empty once
    // setVirtual3DBounding has taken ownership.
    auto bounding = std::make_unique<FreeRunObjectBounding>();
    bounding->setBoundingSizeWidthPixel(120, 250, 100);
    bounding->setOriginOffset(-70, -120);
    setVirtual3DBounding(std::move(bounding));
    _subMenuFileName = "UI/" + _padPhone + "/order_board_popup.csb";
    _subMenuAnchorPoint = eng::Vec2(0.5f, 0.5f);
    setSpd(kSpeed);
    _isTruckMoving = false;
    _tap.clear();
    _isFocuse = false;
    addTouchEvents();
    scheduleUpdate();
    return true;
}

void Truck::createSkinNode() {
    eng::SkeletonAnimation* skin = createCachedSkin("truck");
    // Without a skeleton the truck still initialises, only with no skin child, which is why the
    // methods that use getSkin check for null.
    if (!skin) return;
    skin->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    skin->setScale(_skinScale);
    skin->setAnimation(0, "up_left_stop", true);
    addChild(skin);
}

// Searches the children by name on each call instead of keeping a pointer, so it gives null when
// no such child exists.
eng::SkeletonAnimation* Truck::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

void Truck::addTouchEvents() { registerTouchListener(); }

void Truck::onEnter() {
    FreeRunObject::onEnter();
    if (isHasGoldToCollect()) {
        // Only the skin changes here; the animation and flip stay as putTruckToHome or a run left
        // them.
        if (eng::SkeletonAnimation* skin = getSkin()) skin->setSkin("gold");
    }
}

bool Truck::isHasGoldToCollect() const {
    return TruckOrderManager::getInstance()->getTruckOrderData()->getWaitToCollectMission();
}

void Truck::update(float dt) {
    FreeRunObject::update(dt);
    // The actions move only the node, so the box has to be copied after it each frame. At rest
    // this is skipped, and code that places the truck by hand must set the box too, as
    // putTruckToHome does.
    if (_isTruckMoving) {
        if (Virtual3DBounding* box = getVirtual3DBounding())
            box->setPro2D(getPositionX(), getPositionY());
    }
    if (_isFocuse) Utils::gameplayLayerFocusOn(this, kFocusOffset);
}

void Truck::showAnimation(const std::string& animation, bool flipX, bool loop,
                          const std::string& skin) {
    eng::SkeletonAnimation* node = getSkin();
    if (!node) return;
    // Flip, animation and skin are set together, so no call depends on what an earlier step left
    // behind. With no skin the whole step does nothing and the run goes on.
    node->getSkeleton()->setFlipX(flipX);
    node->setAnimation(0, animation, loop);
    node->setSkin(skin);
}

void Truck::putTruckToHome(bool hasGold) {
    setPosition(kHomePosition);
    if (Virtual3DBounding* box = getVirtual3DBounding())
        box->setPro2D(kHomePosition.x, kHomePosition.y);
    if (hasGold) {
        showAnimation("up_left", true, false, "gold");
    } else {
        showAnimation("up_left_stop", true, false, "empty");
    }
    // Strictly greater: level 3 still hides the truck, level 4 shows it. The level is read once
    // here, so a later level-up needs another call to reveal it.
    setVisible(UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) >
               kHiddenUpToLevel);
}

float Truck::getDurationBySpeed(const eng::Vec2& a, const eng::Vec2& b) const {
    // For example, the 200 units from (3820, 2680) to (3820, 2880) take 200 / 374, about 0.53 s.
    return a.distance(b) / kSpeed;
}

eng::FiniteTimeAction* Truck::createAnimationCallback(const std::string& animation, bool flipX,
                                                      bool loop, const std::string& skin) {
    // The strings are captured by value because the callback runs later, when the caller's
    // arguments may be gone.
    return eng::CallFunc::create(
        [this, animation, flipX, loop, skin] { showAnimation(animation, flipX, loop, skin); });
}

eng::FiniteTimeAction* Truck::getSendGoodAction() {
    using eng::MoveTo;
    using eng::Vec2;
    // Moves of zero seconds are jumps; the others have fixed times, so changing kSpeed does not
    // alter this run. The times still fit that speed: the last leg is about 1297 units, and 1297 /
    // 374 is about 3.47 s, written as 3.5. An animation change stands before the leg it belongs
    // to, so moving one step means moving its partner as well.
    return eng::Sequence::create({
        MoveTo::create(0.0f, kHomePosition),
        createAnimationCallback("down_left_box", false, true, ""),
        eng::DelayTime::create(1.5f),
        MoveTo::create(3.4f, Vec2(3860, 2860)),
        createAnimationCallback("left_box", false, true, ""),
        MoveTo::create(0.9f, Vec2(3534, 2851)),
        createAnimationCallback("up_left", false, true, "box"),
        // Off the map's edge, then onto the return road.
        MoveTo::create(10.49f, Vec2(7, 4580)),
        MoveTo::create(0.0f, Vec2(6387, 1415)),
        createAnimationCallback("up_left", false, true, "gold"),
        MoveTo::create(7.64f, Vec2(3820, 2680)),
        createAnimationCallback("up_gold", false, true, ""),
        MoveTo::create(1.0f, Vec2(3820, 2880)),
        createAnimationCallback("up_left", true, true, "gold"),
        MoveTo::create(3.5f, kHomePosition),
        createAnimationCallback("up_left_stop", true, true, "gold"),
        eng::CallFunc::create([this] {
            // Lowered before the message goes out, so the truck already accepts taps when the
            // tutorial listener hears that the gold is ready.
            _isTruckMoving = false;
            Utils::sendMessageToTutorialListener(kTutorialKey, "ready_for_getgold");
        }),
    });
}

bool Truck::tryCallTruckSendGood() {
    if (_isTruckMoving) return false;
    _isTruckMoving = true;
    // Old actions must be stopped before runAction, or this call would end the new run as well.
    stopAllActions();
    runAction(getSendGoodAction());
    return true;
}

eng::FiniteTimeAction* Truck::getTutorialComeAction() {
    using eng::MoveTo;
    using eng::Vec2;
    const Vec2 start(4697, 2243);
    const Vec2 turn(3820, 2680);
    const Vec2 up(3820, 2880);
    // Unlike the delivery run, the leg times follow kSpeed: about 2.62, 0.53 and 3.47 s, some 6.6
    // s in all.
    eng::FiniteTimeAction* run = eng::Sequence::create({
        MoveTo::create(0.0f, start),
        createAnimationCallback("up_left", false, true, "empty"),
        MoveTo::create(getDurationBySpeed(start, turn), turn),
        createAnimationCallback("up", false, true, ""),
        MoveTo::create(getDurationBySpeed(turn, up), up),
        createAnimationCallback("up_left", true, true, "empty"),
        MoveTo::create(getDurationBySpeed(up, kHomePosition), kHomePosition),
        createAnimationCallback("up_left_stop", true, true, "empty"),
        eng::CallFunc::create([this] {
            _isTruckMoving = false;
            // Ends the per-frame camera centring in update, which would otherwise hold the camera
            // on the parked truck.
            _isFocuse = false;
            Utils::freezeGame(true, false);
            Utils::sendMessageToTutorialListener(kTutorialKey, "reached");
        }),
    });
    run->setTag(kArrivalActionTag);
    return run;
}

void Truck::callToAppear() {
    if (_isTruckMoving) return;
    _isTruckMoving = true;
    stopAllActions();
    runAction(getTutorialComeAction());
    // The camera call below targets this node, so the truck is put at the start of the road at
    // once rather than left to the run's first step. The point must match start in
    // getTutorialComeAction.
    setPosition(eng::Vec2(4697, 2243));
    Utils::gameplayLayerForceMoveTo(this, kFocusOffset);
    // Runs beside the arrival run and turns the camera following on after 0.3 s. The run must last
    // longer than that, since its last step turns the following off; in a shorter run the flag
    // would be raised afterwards and stay up.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { _isFocuse = true; })}));
    // Overrides the level check of putTruckToHome, which hides the truck at the low levels.
    setVisible(true);
}

bool Truck::collectGold() {
    // Keeps the current flip so the truck does not turn round when it empties. Without a skin the
    // flip falls back to false and showAnimation does nothing. No reward is given here: the caller
    // must have had success from tryCollectOrder first.
    showAnimation("up_left_stop", getSkin() && getSkin()->getSkeleton()->getFlipX(), false,
                  "empty");
    Utils::sendMessageToTutorialListener(kTutorialKey, "getgold");
    return true;
}

void Truck::callOnClickMenu() { TradeMenus::get().openTruckOrders(); }

bool Truck::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!isVisible()) return false;
    if (_isTruckMoving) {
        // Drops any half-finished tap, so a press from before the run cannot count later.
        _tap.clear();
        return false;
    }
    // A truck whose skeleton is missing is touched on its content rectangle.
    return _tap.begin(getSkin(), touch->getLocation(), this);
}

void Truck::onTouchMoved(eng::Touch* touch, eng::Event*) { _tap.move(getSkin(), *touch); }

void Truck::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!_tap.end(getSkin())) return;
    // tryCollectOrder does the collecting and also picks the branch: true empties the truck, false
    // means there was nothing to collect and the menu opens.
    if (TruckOrderManager::getInstance()->tryCollectOrder()) {
        collectGold();
    } else {
        callOnClickMenu();
    }
}

void Truck::onTouchCancelled(eng::Touch*, eng::Event*) { _tap.cancel(getSkin()); }
