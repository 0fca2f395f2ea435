#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/objects/attached_node.h"
#include "game/objects/request_npc_ai.h"
#include "game/objects/skin_tap.h"
#include "game/objects/visitor_npc.h"
#include "game/world/free_run_object.h"

namespace eng {
class CallFunc;
class FiniteTimeAction;
class SkeletonAnimation;
}  // namespace eng

class ItemBubble;

// A character who walks onto the farm to buy one item: it comes in from the
// map's edge, stands and wanders near the home, shows the wanted item in a
// bubble, opens the request dialog when tapped and walks off again.
//
// A visitor never decides when it comes or goes: the visitor requests and
// three tutorials switch its state (getAI()->changeState); the visitor only
// animates, wanders, shows its bubble and answers taps. The state actions,
// routes and skin are empty here; the three kinds fill them in.
class RequestNPC : public FreeRunObject {
public:
    // Engine action tags on the visitor; the bubble's cycle runs on the
    // bubble with kBubbleTag.
    static constexpr int kWalkInTag = 100;
    static constexpr int kRanMoveTag = 101;
    static constexpr int kWalkOutTag = 102;
    static constexpr int kTutoWalkInTag = 103;
    static constexpr int kTutoRanMoveTag = 104;
    static constexpr int kBubbleTag = 99;
    // Seconds the bubble shows in an idle period, and then stays away.
    static constexpr float kBubbleSeconds = 5.0f;
    static constexpr float kSkinScale = 0.7f;
    // The bubble's place in the visitor's space.
    static const eng::Vec2 kBubblePosition;

    bool init() override;
    // Leaves as every farm object does, then releases the state holder.
    void onExit() override;
    // Advances the state and, while walking, keeps the depth box under the
    // walker.
    void update(float dt) override;
    // No long press and no moving: only taps on the skin count.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    virtual const std::string& getSubMenuFileName() const { return _subMenuFileName; }
    virtual void setSubMenuFileName(const std::string& name) { _subMenuFileName = name; }
    // Places the visitor at its home point with its depth box.
    virtual void putNPCToHome();
    // The state actions, one per state.
    virtual void onWalkInAction() {}
    virtual void onIdleAction() {}
    virtual void onRanMoveAction() {}
    virtual void onWalkOutAction() {}
    virtual void onTutoWalkInAction() {}
    virtual void onTutoIdleAction() {}
    virtual void onTutoRanMoveAction() {}
    virtual void onTutoWalkOutAction() {}
    // The routes; null for none.
    virtual eng::FiniteTimeAction* getWalkInAction() { return nullptr; }
    virtual eng::FiniteTimeAction* getWalkOutAction() { return nullptr; }
    virtual eng::FiniteTimeAction* getTutoWalkInAction(eng::CallFunc* end) {
        (void)end;
        return nullptr;
    }
    virtual void createSkinNode() {}
    // Closes the build shop; the kinds then open the request dialog.
    virtual void callOnClickMenu();

    // Null once the visitor has left the scene.
    RequestNPCAI* getAI() const { return _ai.get(); }
    bool getIsMoving() const { return _isMoving; }
    void setIsMoving(bool moving) { _isMoving = moving; }
    bool getIsToBuyItem() const { return _isToBuyItem; }
    void setIsToBuyItem(bool buying) { _isToBuyItem = buying; }
    // The item the bubble shows: "product/" + itemId + ".png".
    void setRequestItemImage(const std::string& itemId);
    const std::string& getRequestItemImage() const { return _requestItemId; }
    // Only for a visitor with a request, and not while the bubble's last
    // cycle runs: shows the bubble for t seconds, then keeps it hidden for
    // t more.
    void setShowBubbleAction(float t);
    // Seconds from a to b at the visitor's speed.
    float getDurationBySpeed(const eng::Vec2& a, const eng::Vec2& b) const;
    // Whether p lies within the bounding-sphere radius of the visitor.
    bool isCollideWithPoint(const eng::Vec2& p) const;
    // A walk to a randomly drawn random-move point (the next one when the
    // drawn one is too close), facing it at once, then end; a null end
    // returns to idle.
    eng::FiniteTimeAction* getRanMoveAction(eng::CallFunc* end);
    // An instant step that turns the skeleton and starts the animation on
    // track 0.
    eng::CallFunc* createAnimationCallFunc(const std::string& name, bool flipX, bool loop);
    void addTouchEvents();

    // The "Skin" child; null when the skeleton is missing.
    eng::SkeletonAnimation* getSkin() const;
    // Null once someone else has removed it.
    ItemBubble* getItemBubble() { return _itemBubble.get(); }
    bool getRightFacingFlip() const { return _rightFacingFlip; }
    const std::vector<eng::Vec2>& getRandomMovePoints() const { return _randomMovePoints; }

protected:
    RequestNPC() = default;

    void setRightFacingFlip(bool flip) { _rightFacingFlip = flip; }
    void setRandomMovePoints(const std::vector<eng::Vec2>& points) { _randomMovePoints = points; }
    float getSkinScale() const { return _skinScale; }
    // A state change through the holder; nothing once it is released.
    void changeState(State<RequestNPC>& state);
    // Stops everything and runs the route under the tag, unless an action of
    // that tag runs already (a route is never restarted) or there is none.
    // Whether it started.
    bool startRoute(eng::FiniteTimeAction* route, int tag);
    void hideBubble();
    void setItemBubblePosition(const eng::Vec2& position);

private:
    std::string _subMenuFileName;
    float _skinScale = kSkinScale;
    bool _isMoving = false;
    bool _rightFacingFlip = true;
    std::vector<eng::Vec2> _randomMovePoints;
    // A child: kept without dangling should anyone else remove it.
    AttachedNode<ItemBubble> _itemBubble;
    std::string _requestItemId;
    std::unique_ptr<RequestNPCAI> _ai;
    SkinTap _tap;
    bool _isToBuyItem = false;
};

// What sets one visitor apart: skeleton, animations, speed, thresholds,
// points and routes (map positions, in points).
struct VisitorKindInfo {
    // The request slot and the request dialog's speaker.
    VisitorNPC::NPC npc;
    const char* skeleton;
    const char* startAnimation;
    // One is chosen at random for each idle period and played once.
    std::vector<std::string> idleAnimations;
    const char* walkAnimation;
    float speed;
    // After an idle period the visitor wanders when lrand48() % 10 is below
    // this, and stands on otherwise.
    int wanderBelow;
    eng::Vec2 home;
    std::vector<eng::Vec2> randomMovePoints;
    // The first point is reached by a jump.
    std::vector<eng::Vec2> walkInRoute;
    std::vector<eng::Vec2> tutoWalkInRoute;
    // Whether the tutorial's walk-out sends the visitor away; otherwise it
    // leaves only through a walk-out it is already on.
    bool tutoWalkOutLeaves;
    eng::Vec2 bubblePosition;
};

// A visitor drawn from its VisitorKindInfo: its skin, routes and state
// actions.
class SkinnedVisitor : public RequestNPC {
public:
    // The walk-out route, the same for every kind; the visitor starts it
    // from where it stands.
    static const std::vector<eng::Vec2> kWalkOutRoute;
    // Tutorial idle periods end in a wander when lrand48() % 10 is below this.
    static constexpr int kTutoWanderBelow = 3;

    bool init() override;
    void putNPCToHome() override;
    void onWalkInAction() override;
    void onIdleAction() override;
    void onRanMoveAction() override;
    void onWalkOutAction() override;
    void onTutoWalkInAction() override;
    void onTutoIdleAction() override;
    void onTutoRanMoveAction() override;
    void onTutoWalkOutAction() override;
    eng::FiniteTimeAction* getWalkInAction() override;
    eng::FiniteTimeAction* getWalkOutAction() override;
    eng::FiniteTimeAction* getTutoWalkInAction(eng::CallFunc* end) override;
    void createSkinNode() override;
    void callOnClickMenu() override;

    const VisitorKindInfo& getKindInfo() const { return _kind; }

protected:
    explicit SkinnedVisitor(const VisitorKindInfo& kind) : _kind(kind) {}

private:
    // Jumps to the route's first point, starts walking facing right and
    // walks the other legs, then ends.
    eng::FiniteTimeAction* walkRightAlong(const std::vector<eng::Vec2>& route,
                                          eng::FiniteTimeAction* end);
    // Plays one idle animation, picked at random, once, then goes to wander
    // when lrand48() % 10 is below wanderBelow, or to stay. Nothing runs
    // without a skin.
    void startIdlePeriod(int wanderBelow, State<RequestNPC>& wander, State<RequestNPC>& stay);
    void startWalkAnimation();

    const VisitorKindInfo& _kind;
};

// One kind: its create() and its data, Kind::kInfo.
template <class Kind>
class VisitorKind : public SkinnedVisitor {
public:
    static Kind* create() { return eng::createAutoreleased<Kind>(); }

protected:
    VisitorKind() : SkinnedVisitor(Kind::kInfo) {}
};

// The three visitors, one per request slot.
class Dorothy : public VisitorKind<Dorothy> {
public:
    static const VisitorKindInfo kInfo;
};

// Her tutorial's walk-out does not send her away: she leaves by the walk-out
// her sold tutorial request started.
class Penny : public VisitorKind<Penny> {
public:
    static const VisitorKindInfo kInfo;
};

// Also the built-in friend whose farm the player visits.
class Randy : public VisitorKind<Randy> {
public:
    static const VisitorKindInfo kInfo;
};
