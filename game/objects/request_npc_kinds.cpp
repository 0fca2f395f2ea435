// The three visitors: one table row each, and the skin, routes and state
// actions every kind draws from its row.
#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/objects/figure_bounding.h"
#include "game/objects/request_npc.h"
#include "game/objects/skeleton_skin.h"
#include "game/objects/trade_menus.h"

// The second leg runs left (5247 to 3860) and the third right (3860 to 6282). getWalkOutAction()
// has these directions written in, so moving a point across its neighbour needs a change there
// too.
const std::vector<eng::Vec2> SkinnedVisitor::kWalkOutRoute = {
    {5247, 3438}, {3860, 2742}, {6282, 1526}};

// At speed 100 the walk-in's first leg, about 4053 points, takes some 40.5 s and the second, about
// 1717 points, some 17 s. In all three rows the x values of both walk-in routes rise from point to
// point, as walkRightAlong() faces right throughout.
const VisitorKindInfo Dorothy::kInfo = {
    VisitorNPC::DOROTHY,
    "dorothy",
    "idle1",
    {"idle1", "idle2", "tired", "wave"},
    "walk2",
    100.0f,
    3,
    {5183, 3602},
    {{5183, 3602}, {5093, 3557}, {5164, 3500}},
    {{20, 4640}, {3656, 2850}, {5200, 3600}},
    {{4465, 3255}, {5200, 3600}},
    true,
    {50, 120},
};

const VisitorKindInfo Penny::kInfo = {
    VisitorNPC::PENNY,
    "penny",
    "idle",
    {"flower", "idle", "wave"},
    "walk",
    120.0f,
    4,
    {5273, 3542},
    {{5266, 3650}, {5273, 3542}, {5276, 3459}},
    {{20, 4640}, {3656, 2850}, {5280, 3650}},
    {{4465, 3255}, {5090, 3560}},
    false,
    {50, 120},
};

// His tutorial route has a third point, which is his home. At speed 110 its two walked legs take
// about 6.3 s and 2.6 s.
const VisitorKindInfo Randy::kInfo = {
    VisitorNPC::RANDY,
    "randy",
    "idle",
    {"windup", "idle", "wave"},
    "walk",
    110.0f,
    4,
    {5371, 3497},
    {{5371, 3604}, {5469, 3551}, {5371, 3497}},
    {{20, 4640}, {3656, 2850}, {5090, 3560}},
    {{4465, 3255}, {5090, 3560}, {5371, 3497}},
    true,
    // He is the tallest, so his bubble stands higher.
    {50, 160},
};

bool SkinnedVisitor::init() {
    // Comes first because it creates the bubble, whose default place is then replaced by the
    // kind's own below.
    if (!RequestNPC::init()) return false;
    setContentSize(eng::Size(100, 100));
    setGridSize(eng::Size(1, 1));
    // Needed before any route is built: leg times are worked out from the speed at that moment.
    setSpd(_kind.speed);
    setRightFacingFlip(true);
    setRandomMovePoints(_kind.randomMovePoints);
    setVirtual3DBounding(makeFigureBounding());
    setItemBubblePosition(_kind.bubblePosition);
    scheduleUpdate();
    return true;
}

// A missing skeleton does not fail init; the visitor then exists without a skin, and its idle
// periods do not run.
void SkinnedVisitor::createSkinNode() {
    if (eng::SkeletonAnimation* skin =
            addCachedSkin(this, _kind.skeleton, eng::Vec2::ZERO, getSkinScale())) {
        skin->setAnimation(0, _kind.startAnimation, true);
    }
}

void SkinnedVisitor::putNPCToHome() {
    setPosition(_kind.home);
    if (Virtual3DBounding* box = getVirtual3DBounding()) box->setPro2D(_kind.home.x, _kind.home.y);
}

void SkinnedVisitor::callOnClickMenu() {
    RequestNPC::callOnClickMenu();
    TradeMenus::get().openVisitorRequest(_kind.npc);
}

eng::FiniteTimeAction* SkinnedVisitor::walkRightAlong(const std::vector<eng::Vec2>& route,
                                                      eng::FiniteTimeAction* end) {
    // The null passes on to startRoute(), which refuses it, so an empty route leaves the visitor
    // as it was.
    if (route.empty()) return nullptr;
    std::vector<eng::FiniteTimeAction*> steps;
    // The jump puts the visitor on the first point, which is why each leg can be timed from the
    // point before it. Three points give a jump, the walk animation, two moves and then the end
    // step.
    steps.push_back(eng::MoveTo::create(0.0f, route.front()));
    steps.push_back(createAnimationCallFunc(_kind.walkAnimation, true, true));
    for (size_t i = 1; i < route.size(); ++i)
        steps.push_back(eng::MoveTo::create(getDurationBySpeed(route[i - 1], route[i]), route[i]));
    if (end) steps.push_back(end);
    return eng::Sequence::create(steps);
}

eng::FiniteTimeAction* SkinnedVisitor::getWalkInAction() {
    return walkRightAlong(_kind.walkInRoute, eng::CallFunc::create([this] {
                              // Cleared before the state change, so that a route started by the
                              // new state would keep the flag it sets.
                              setIsMoving(false);
                              changeState(RequestNPCState::idle);
                          }));
}

eng::FiniteTimeAction* SkinnedVisitor::getTutoWalkInAction(eng::CallFunc* end) {
    return walkRightAlong(_kind.tutoWalkInRoute, end);
}

eng::FiniteTimeAction* SkinnedVisitor::getWalkOutAction() {
    const bool right = getRightFacingFlip();
    const std::vector<eng::Vec2>& route = kWalkOutRoute;
    // From wherever the visitor stands: the first leg heads right or left,
    // the second left and the third right.
    const eng::Vec2 from = getPosition();
    // The first leg is timed and turned from the position at the moment of building. From x 5183
    // the visitor faces right towards 5247; from 5371 it faces left.
    return eng::Sequence::create({
        eng::DelayTime::create(0.0f),
        createAnimationCallFunc(_kind.walkAnimation, from.x < route[0].x ? right : false, true),
        eng::MoveTo::create(getDurationBySpeed(from, route[0]), route[0]),
        createAnimationCallFunc(_kind.walkAnimation, !right, true),
        eng::MoveTo::create(getDurationBySpeed(route[0], route[1]), route[1]),
        createAnimationCallFunc(_kind.walkAnimation, right, true),
        eng::MoveTo::create(getDurationBySpeed(route[1], route[2]), route[2]),
        eng::CallFunc::create([this] {
            setIsMoving(false);
            // Must come before the removal: leaving the scene runs onExit(), which releases the
            // state holder, and changeState() would then do nothing. Removal stays last because
            // the visitor may not outlive it.
            changeState(RequestNPCState::idle);
            // Off the map for good: the next request makes a new visitor.
            removeFromParentAndCleanup(true);
        }),
    });
}

void SkinnedVisitor::onWalkInAction() { startRoute(getWalkInAction(), kWalkInTag); }

void SkinnedVisitor::onWalkOutAction() {
    // The bubble is hidden only when the route really starts; entering the state again during the
    // walk changes nothing.
    if (startRoute(getWalkOutAction(), kWalkOutTag)) hideBubble();
}

void SkinnedVisitor::onTutoWalkInAction() {
    if (getActionByTag(kTutoWalkInTag)) return;
    eng::CallFunc* end = eng::CallFunc::create([this] {
        setIsMoving(false);
        changeState(RequestNPCState::tutoIdle);
    });
    if (startRoute(getTutoWalkInAction(end), kTutoWalkInTag)) hideBubble();
}

void SkinnedVisitor::onTutoWalkOutAction() {
    if (_kind.tutoWalkOutLeaves) onWalkOutAction();
}

// Repeats itself through the state machine: changing to stay enters the current state again, which
// starts the next period. Without a skin or a track entry no timer is set, and the visitor remains
// in its state until something else changes it.
void SkinnedVisitor::startIdlePeriod(int wanderBelow, State<RequestNPC>& wander,
                                     State<RequestNPC>& stay) {
    stopAllActions();
    eng::SkeletonAnimation* skin = getSkin();
    const std::vector<std::string>& animations = _kind.idleAnimations;
    if (!skin || animations.empty()) return;
    const std::string& name = animations[static_cast<size_t>(lrand48()) % animations.size()];
    const eng::TrackEntry* entry = skin->setAnimation(0, name, false);
    if (!entry) return;
    // The delay equals the length of the chosen animation, so the state changes as it ends. With
    // wanderBelow 4, the remainders 0 to 3 lead to wander and 4 to 9 to stay. The two states are
    // captured by reference, which holds because they are static objects.
    runAction(eng::Sequence::create({eng::DelayTime::create(entry->getAnimationEnd()),
                                     eng::CallFunc::create([this, wanderBelow, &wander, &stay] {
                                         changeState(lrand48() % 10 < wanderBelow ? wander : stay);
                                     })}));
}

void SkinnedVisitor::onIdleAction() {
    startIdlePeriod(_kind.wanderBelow, RequestNPCState::ranMove, RequestNPCState::idle);
    // Asked for in every idle period, but a cycle still running ignores it, so short animations do
    // not make the bubble flicker.
    setShowBubbleAction(kBubbleSeconds);
}

void SkinnedVisitor::onTutoIdleAction() {
    // Uses the fixed threshold instead of the row's, so each kind wanders in 3 of 10 cases here,
    // and no bubble is asked for.
    startIdlePeriod(kTutoWanderBelow, RequestNPCState::tutoRanMove, RequestNPCState::tutoIdle);
}

void SkinnedVisitor::startWalkAnimation() {
    if (eng::SkeletonAnimation* skin = getSkin()) skin->setAnimation(0, _kind.walkAnimation, true);
}

void SkinnedVisitor::onRanMoveAction() {
    // The looping walk animation starts only if the route did, and replaces the idle one on track
    // 0. The facing was already set while the route was built.
    if (startRoute(getRanMoveAction(nullptr), kRanMoveTag)) startWalkAnimation();
}

void SkinnedVisitor::onTutoRanMoveAction() {
    // Checked before the route is built, because getRanMoveAction() turns the skeleton at once and
    // could turn a visitor in the middle of its walk.
    if (getActionByTag(kTutoRanMoveTag)) return;
    eng::CallFunc* end = eng::CallFunc::create([this] { changeState(RequestNPCState::tutoIdle); });
    if (startRoute(getRanMoveAction(end), kTutoRanMoveTag)) startWalkAnimation();
}
