/*
 * Carries what all visitors share: setup, the item bubble, random walks, starting of routes and
 * the answer to taps. A state change from outside or from a finished action enters a state, which
 * calls one of the visitor's actions; that action usually starts a tagged route whose last step
 * changes the state again. Taps are judged by the current state: idle opens the menu and tutoIdle
 * answers the tutorials. Once the visitor leaves the scene the state holder is gone, so the code
 * that uses it checks for null first.
 */
#include "game/objects/request_npc.h"

#include <cstdlib>
#include <optional>

#include "engine/actions/actions.h"
#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/static/game_globals.h"
#include "game/objects/object_bubbles.h"
#include "game/objects/trade_menus.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/virtual_3d_bounding.h"

const eng::Vec2 RequestNPC::kBubblePosition(50, 120);

namespace {

// Where a visitor stands at home unless its kind says otherwise.
const eng::Vec2 kHomePosition(5340, 3550);

// The tutorials that bring a visitor in: a tap at their first step tells
// them the visitor has arrived; at their third, two of them open a dialog.
struct TutorialHook {
    const char* key;
    // Null when the third step needs nothing from the visitor, as for visit_otherworld_tutorial.
    void (*atThirdStep)();
};
const TutorialHook kTutorialHooks[] = {
    {"farm_name_tutorial", [] { TradeMenus::get().openFarmName(); }},
    // The tutorial's request is Penny's, whoever was tapped.
    {"visitor_order_tutorial", [] { TradeMenus::get().openVisitorRequest(VisitorNPC::PENNY); }},
    {"visit_otherworld_tutorial", nullptr},
};

// Goes through every hook without stopping at the first match, so each running tutorial gets its
// answer. Steps count from 0: step 0 sends "npcin", step 2 runs the hook's action, and other steps
// ignore the tap.
void answerTutorials() {
    TutorialProgress& tutorials = TutorialProgress::get();
    for (const TutorialHook& hook : kTutorialHooks) {
        const std::optional<int> step = tutorials.runningStep(hook.key);
        if (!step) continue;
        if (*step == 0) {
            Utils::sendMessageToTutorialListener(hook.key, "npcin");
        } else if (*step == 2 && hook.atThirdStep) {
            hook.atThirdStep();
        }
    }
}

}  // namespace

bool RequestNPC::init() {
    if (!FreeRunObject::init()) return false;
    // The holder starts in idle without entering it, so no idle period or bubble begins until
    // something calls changeState().
    _ai = std::make_unique<RequestNPCAI>(this, &RequestNPCState::idle);
    _isMoving = false;
    _isToBuyItem = false;
    _subMenuFileName = "UI/" + _padPhone + "/sell_to_visitors.csb";
    _tap.clear();
    setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    setIsMovable(false);
    // Virtual: the kind's override runs here, before the rest of the kind's own init, so it can
    // rely only on its kind data and on what is set above.
    createSkinNode();
    ObjectBubbles& bubbles = ObjectBubbles::get();
    ItemBubble* bubble = bubbles.createItemBubble();
    // Without a node _itemBubble stays empty, and the bubble methods below then do nothing. The
    // visitor itself is still created.
    if (eng::Node* node = bubbles.nodeOf(bubble)) {
        node->setPosition(kBubblePosition);
        node->setVisible(false);
        addChild(node);
        _itemBubble.reset(bubble, node);
    }
    addTouchEvents();
    return true;
}

void RequestNPC::onExit() {
    FreeRunObject::onExit();
    // Leaving the farm is the end of a visitor: the next request makes a new
    // one, so nothing may change its state any more.
    _ai.reset();
}

// Engine actions move the visitor, not this method. The depth box does not follow by itself, so it
// is set again each frame while _isMoving holds.
void RequestNPC::update(float) {
    if (_ai) _ai->update();
    if (!_isMoving) return;
    if (Virtual3DBounding* box = getVirtual3DBounding())
        box->setPro2D(getPositionX(), getPositionY());
}

// Sets the box here as well, because update() leaves it alone for a visitor that is not moving.
void RequestNPC::putNPCToHome() {
    setPosition(kHomePosition);
    if (Virtual3DBounding* box = getVirtual3DBounding())
        box->setPro2D(kHomePosition.x, kHomePosition.y);
}

void RequestNPC::callOnClickMenu() { UIAction::closeShopMenu(); }

void RequestNPC::changeState(State<RequestNPC>& state) {
    if (_ai) _ai->changeState(state);
}

eng::SkeletonAnimation* RequestNPC::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

// The id is kept even when the bubble is gone, so getRequestItemImage() still answers.
void RequestNPC::setRequestItemImage(const std::string& itemId) {
    _requestItemId = itemId;
    if (ItemBubble* bubble = _itemBubble.get()) ObjectBubbles::get().setItemImage(bubble, itemId);
}

// With t = 5 the bubble shows from 0 to 5 s and is hidden from 5 to 10 s. The trailing delay keeps
// the tagged action alive, so calls during those 10 s are ignored. hideBubble() hides the node but
// does not stop this cycle.
void RequestNPC::setShowBubbleAction(float t) {
    eng::Node* bubble = _itemBubble.node();
    if (!_isToBuyItem || !bubble || bubble->getActionByTag(kBubbleTag)) return;
    bubble->setVisible(true);
    eng::FiniteTimeAction* cycle = eng::Sequence::create(
        {eng::DelayTime::create(t), eng::Hide::create(), eng::DelayTime::create(t)});
    cycle->setTag(kBubbleTag);
    bubble->runAction(cycle);
}

void RequestNPC::hideBubble() {
    if (eng::Node* bubble = _itemBubble.node()) bubble->setVisible(false);
}

void RequestNPC::setItemBubblePosition(const eng::Vec2& position) {
    if (eng::Node* bubble = _itemBubble.node()) bubble->setPosition(position);
}

// 300 points at speed 100 take 3 s. A speed of zero or less gives 0, which makes the move a jump
// instead of dividing by zero.
float RequestNPC::getDurationBySpeed(const eng::Vec2& a, const eng::Vec2& b) const {
    const float speed = getSpd();
    return speed > 0.0f ? a.distance(b) / speed : 0.0f;
}

bool RequestNPC::isCollideWithPoint(const eng::Vec2& p) const {
    return getPosition().distance(p) < getBoundingSphereRadius();
}

eng::FiniteTimeAction* RequestNPC::getRanMoveAction(eng::CallFunc* end) {
    const size_t count = _randomMovePoints.size();
    if (count == 0) return nullptr;
    // With three points, drawing index 2 while standing near it gives (2 + 1) % 3 = 0. With a
    // single point the step leads back to that same point.
    size_t n = static_cast<size_t>(lrand48()) % count;
    // One step on only, even when that point is close as well.
    if (isCollideWithPoint(_randomMovePoints[n])) n = (n + 1) % count;
    const eng::Vec2 target = _randomMovePoints[n];
    // The turn happens while the action is being built, not when it runs, so calling this method
    // changes the visitor even if the action is never started. A target straight above or below
    // counts as left.
    if (eng::SkeletonAnimation* skin = getSkin()) {
        skin->getSkeleton()->setFlipX(target.x > getPositionX() ? _rightFacingFlip
                                                                : !_rightFacingFlip);
    }
    eng::FiniteTimeAction* finish =
        end ? static_cast<eng::FiniteTimeAction*>(end)
            : eng::CallFunc::create([this] { changeState(RequestNPCState::idle); });
    return eng::Sequence::create(
        {eng::MoveTo::create(getDurationBySpeed(getPosition(), target), target), finish});
}

// The name is captured by value because the step runs later, when the caller's string may be gone.
// The skin is likewise looked up only when the step runs.
eng::CallFunc* RequestNPC::createAnimationCallFunc(const std::string& name, bool flipX, bool loop) {
    return eng::CallFunc::create([this, name, flipX, loop] {
        eng::SkeletonAnimation* skin = getSkin();
        if (!skin) return;
        skin->getSkeleton()->setFlipX(flipX);
        skin->setAnimation(0, name, loop);
    });
}

bool RequestNPC::startRoute(eng::FiniteTimeAction* route, int tag) {
    // The tag has to be checked before stopAllActions(), which would remove the running route and
    // let it restart. On false, whatever is running goes on untouched.
    if (!route || getActionByTag(tag)) return false;
    // Also drops a pending idle timer, which would otherwise change the state in the middle of the
    // route. The bubble's cycle survives, as it runs on the bubble's node.
    stopAllActions();
    route->setTag(tag);
    runAction(route);
    setIsMoving(true);
    return true;
}

void RequestNPC::addTouchEvents() { registerTouchListener(); }

bool RequestNPC::onTouchBegan(eng::Touch* touch, eng::Event*) {
    _tap.clear();
    const State<RequestNPC>* state = _ai ? _ai->getCurrentState() : nullptr;
    // A visitor on its way in or out lets the touch through to what lies
    // beneath.
    if (!state || state == &RequestNPCState::walkIn || state == &RequestNPCState::walkOut)
        return false;
    return _tap.begin(getSkin(), touch->getLocation());
}

void RequestNPC::onTouchMoved(eng::Touch* touch, eng::Event*) { _tap.move(getSkin(), *touch); }

void RequestNPC::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!_tap.end(getSkin()) || !_ai) return;
    // Read again here because the state may have changed since the touch began. In states other
    // than these two, such as ranMove, a finished tap has no effect.
    const State<RequestNPC>* state = _ai->getCurrentState();
    if (state == &RequestNPCState::idle) {
        callOnClickMenu();
    } else if (state == &RequestNPCState::tutoIdle) {
        answerTutorials();
    }
}

void RequestNPC::onTouchCancelled(eng::Touch*, eng::Event*) { _tap.cancel(getSkin()); }
