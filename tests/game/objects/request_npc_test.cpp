/*
 * Checks the three farm visitors, Dorothy, Penny and Randy, by putting them into a state of their
 * state machine, letting frames run and reading back state, position, animation and bubble. The
 * states lead into one another: a walk-in ends in idle, an idle period ends in a wander or another
 * idle period, a wander returns to idle, and a walk-out takes the visitor off the farm; the
 * tutorial has its own variants. Random choices come from lrand48, so tests that need a certain
 * choice search for a seed that draws it and must seed right before the state change. Expected
 * times are measured from that change, so the order of the waits matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/orders/request_manager.h"
#include "game/objects/figure_bounding.h"
#include "game/objects/request_npc.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/item_bubble.h"
#include "game/ui/trade/npc_request_menu.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

// Compares map positions to a tenth of a point.
void expectAt(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.1f);
    EXPECT_NEAR(actual.y, expected.y, 0.1f);
}

// Builds visitors and reads what they show. A visitor belongs both to the root node and to the
// world object manager's list, as on the farm.
class VisitorTest : public FarmObjectsTest {
protected:
    // Leaves the visitor without a state and wherever create() put it; the caller chooses both.
    template <class Kind>
    Kind* addVisitor() {
        Kind* visitor = Kind::create();
        root->addChild(visitor);
        WorldObjectManager::getInstance()->getWorldObjectList().pushBack(visitor);
        return visitor;
    }
    template <class Kind>
    Kind* visitorAtHome(State<RequestNPC>& state) {
        // Home comes before the state, because a state may act on the position as soon as it is
        // entered, as the random move does when it measures the distance to its point.
        Kind* visitor = addVisitor<Kind>();
        visitor->putNPCToHome();
        visitor->getAI()->changeState(state);
        return visitor;
    }
    // States are shared objects, so they are compared by address. The visitor must still have its
    // state holder, which is gone once a walk-out has ended.
    static State<RequestNPC>* stateOf(RequestNPC* visitor) {
        return visitor->getAI()->getCurrentState();
    }
    // Reads track 0, and gives an empty string when nothing plays there.
    static std::string animationOf(RequestNPC* visitor) {
        const eng::TrackEntry* entry = visitor->getSkin()->getCurrent(0);
        return entry ? entry->getAnimation().getName() : "";
    }
    // True means that the visitor faces right.
    static bool flipOf(RequestNPC* visitor) {
        return visitor->getSkin()->getSkeleton()->getFlipX();
    }
    // The animation has to exist in the skeleton, since the result of the search is used
    // unchecked.
    static float lengthOf(RequestNPC* visitor, const std::string& animation) {
        return visitor->getSkin()->findAnimation(animation)->getDuration();
    }
    // False both for a hidden bubble and for none at all. The visitor may have lost its bubble
    // when another party removed it.
    static bool bubbleShown(RequestNPC* visitor) {
        return visitor->getItemBubble() && visitor->getItemBubble()->isVisible();
    }
    // A world point in the middle of the visitor's body box.
    static Vec2 pointOnVisitor(RequestNPC* visitor) {
        return pointOnSkin(visitor->getSkin(), Vec2(0, 80));
    }
    // The half-bright tint is how a visitor shows that it has claimed a touch, so the tests use it
    // to tell claimed touches from ignored ones.
    static bool skinDark(RequestNPC* visitor) {
        return visitor->getSkin()->getColor() == eng::Color3B(128, 128, 128);
    }
    static NPCRequestMenu* requestMenu() {
        return scene()->getChildByName<NPCRequestMenu*>(NPCRequestMenu::kNodeName);
    }
    // The first lrand48() draws after seeding, taken modulo the moduli.
    static std::vector<long> drawsOf(long seed, const std::vector<long>& moduli) {
        // Seeds the generator itself and leaves it advanced by one draw per modulus, so a caller
        // has to seed again before the code under test draws.
        srand48(seed);
        std::vector<long> draws;
        for (long modulus : moduli) draws.push_back(lrand48() % modulus);
        return draws;
    }
    // Seeds lrand48 so that its first draws, taken modulo the moduli, are
    // the wanted values; the seed.
    static long seedDrawing(const std::vector<long>& moduli, const std::vector<long>& wanted) {
        // Tries seeds in turn. With the moduli 4 and 10 about one seed in 40 fits, and with 3, 10
        // and 3 about one in 90, so the limit leaves ample room.
        for (long seed = 1; seed < 100000; ++seed) {
            if (drawsOf(seed, moduli) != wanted) continue;
            // drawsOf has used up the wanted draws, so the seed is set again to make them come
            // next.
            srand48(seed);
            return seed;
        }
        // Marks the test as failed but does not stop it; the 0 only satisfies the return type.
        ADD_FAILURE() << "no seed draws the wanted values";
        return 0;
    }
};

TEST_F(VisitorTest, WalkInsJumpToTheMapEdgeAndWalkTheirLegsAtTheirSpeed) {
    struct Case {
        const char* name;
        std::function<RequestNPC*()> make;
        State<RequestNPC>* walk;
        State<RequestNPC>* after;
        Vec2 end;
        float seconds;  // the whole route
        const char* walkAnimation;
    };
    // The visitors are made by functions so that each exists only during its own case, and a case
    // may pick the walk it needs.
    const Case cases[] = {
        {"dorothy", [this] { return addVisitor<Dorothy>(); }, &RequestNPCState::walkIn,
         &RequestNPCState::idle, Vec2(5200, 3600), 57.70f, "walk2"},
        {"penny", [this] { return addVisitor<Penny>(); }, &RequestNPCState::walkIn,
         &RequestNPCState::idle, Vec2(5280, 3650), 48.86f, "walk"},
        // Randy's walk-in stops short of his home; his tutorial one goes on.
        {"randy", [this] { return addVisitor<Randy>(); }, &RequestNPCState::walkIn,
         &RequestNPCState::idle, Vec2(5090, 3560), 51.39f, "walk"},
        {"randy tutorial", [this] { return addVisitor<Randy>(); }, &RequestNPCState::tutoWalkIn,
         &RequestNPCState::tutoIdle, Vec2(5371, 3497), 8.94f, "walk"},
        {"dorothy tutorial", [this] { return addVisitor<Dorothy>(); }, &RequestNPCState::tutoWalkIn,
         &RequestNPCState::tutoIdle, Vec2(5200, 3600), 8.12f, "walk2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestNPC* visitor = c.make();
        // No home is set beforehand, since entering the walk places the visitor at its start.
        visitor->getAI()->changeState(*c.walk);
        EXPECT_TRUE(visitor->getIsMoving());
        seconds(0.2f);
        EXPECT_EQ(animationOf(visitor), c.walkAnimation);
        EXPECT_TRUE(flipOf(visitor)) << "every leg heads right";
        // Together with the 0.2 s above this stops 0.3 s before the end of the route: for Dorothy
        // at 57.4 s of 57.7 s. She must still be walking and not yet near the end.
        seconds(c.seconds - 0.5f);
        EXPECT_EQ(stateOf(visitor), c.walk);
        EXPECT_GT(visitor->getPosition().distance(c.end), 10.0f);
        // The depth box walks along (to within the frame's step).
        auto standing = makeFigureBounding();
        // A second box is set to the visitor's map position and serves as the yardstick, so the
        // test needs no knowledge of how map points turn into box coordinates.
        standing->setPro2D(visitor->getPositionX(), visitor->getPositionY());
        const eng::Vec3& box = visitor->getVirtual3DBounding()->getPosition();
        EXPECT_NEAR(box.x, standing->getPosition().x, 5.0f);
        EXPECT_NEAR(box.y, standing->getPosition().y, 5.0f);
        // Now 0.3 s past the route's end, so the time given in the table is pinned from both
        // sides.
        seconds(0.6f);
        EXPECT_EQ(stateOf(visitor), c.after);
        expectAt(visitor->getPosition(), c.end);
        EXPECT_FALSE(visitor->getIsMoving());
        visitor->removeFromParent();
    }
}

TEST_F(VisitorTest, DorothyCoversTheFirstLegInAbout40AndAHalfSecondsAndIsNotRestarted) {
    Dorothy* dorothy = addVisitor<Dorothy>();
    dorothy->getAI()->changeState(RequestNPCState::walkIn);
    seconds(20.0f);
    const Vec2 halfWay = dorothy->getPosition();
    EXPECT_GT(halfWay.x, 1000.0f);
    // A second walk-in while the first runs changes nothing.
    dorothy->getAI()->changeState(RequestNPCState::walkIn);
    // 40.3 s after the start she is just short of the first corner at x = 3656, and 0.5 s later
    // she is past it. Had the second walk-in started her afresh at 20 s, she would have covered
    // only about half the leg by then.
    seconds(20.3f);
    EXPECT_LT(dorothy->getPosition().x, 3656.0f);
    EXPECT_GT(dorothy->getPosition().x, halfWay.x);
    seconds(0.5f);
    EXPECT_GT(dorothy->getPosition().x, 3656.0f);
}

TEST_F(VisitorTest, AnIdlePeriodPlaysADrawnAnimationOnceThenWandersBelowTheKindsThreshold) {
    struct Case {
        const char* name;
        std::function<RequestNPC*()> make;
        std::vector<std::string> idles;
        long threshold;
    };
    const Case cases[] = {
        {"dorothy",
         [this] { return addVisitor<Dorothy>(); },
         {"idle1", "idle2", "tired", "wave"},
         3},
        {"penny", [this] { return addVisitor<Penny>(); }, {"flower", "idle", "wave"}, 4},
        {"randy", [this] { return addVisitor<Randy>(); }, {"windup", "idle", "wave"}, 4},
    };
    for (const Case& c : cases) {
        // The size of the kind's own list is the modulus of the animation draw, so a changed
        // number of idle animations shifts the draws.
        const long count = static_cast<long>(c.idles.size());
        // Draws: the animation, then the wander test, then the next
        // animation when the visitor stands on.
        for (const long draw : {c.threshold - 1, c.threshold}) {
            // Tries the largest draw that wanders and the smallest that does not, each with every
            // animation. For Dorothy these are 2 and 3, which with four animations makes eight
            // runs.
            for (long first = 0; first < count; ++first) {
                SCOPED_TRACE(std::string(c.name) + " draw " + std::to_string(draw) + " animation " +
                             c.idles[first]);
                RequestNPC* visitor = c.make();
                visitor->putNPCToHome();
                const long seed = seedDrawing({count, 10}, {first, draw});
                // Looks one draw further along the same seed. This third draw picks the following
                // animation, but it is taken up only when the visitor stands on.
                const long next = drawsOf(seed, {count, 10, count})[2];
                // drawsOf has moved the generator on, so it is set back just before the state
                // change. Any draw between here and the change would shift the whole sequence.
                srand48(seed);
                visitor->getAI()->changeState(RequestNPCState::idle);
                EXPECT_EQ(animationOf(visitor), c.idles[first]);
                const float length = lengthOf(visitor, c.idles[first]);
                // The two waits straddle the end of the animation: 0.1 s before it the visitor is
                // still idle, and 0.1 s after it the wander test has been made.
                seconds(length - 0.1f);
                EXPECT_EQ(stateOf(visitor), &RequestNPCState::idle);
                seconds(0.2f);
                if (draw < c.threshold) {
                    // The state alone could be entered without moving, so the tagged move action
                    // is looked for too.
                    EXPECT_EQ(stateOf(visitor), &RequestNPCState::ranMove);
                    EXPECT_NE(visitor->getActionByTag(RequestNPC::kRanMoveTag), nullptr);
                } else {
                    EXPECT_EQ(stateOf(visitor), &RequestNPCState::idle);
                    // Standing on enters the same state again, so only the new animation shows
                    // that another period has begun.
                    EXPECT_EQ(animationOf(visitor), c.idles[next]);
                }
                visitor->removeFromParent();
            }
        }
    }
}

TEST_F(VisitorTest, TutorialIdlePeriodsWanderBelowThreeForEveryKind) {
    // Penny is the telling choice: outside the tutorial her threshold is 4, so a draw of 3 would
    // make her wander there, whereas here it must not.
    for (const long draw : {2L, 3L}) {
        SCOPED_TRACE(draw);
        Penny* penny = addVisitor<Penny>();
        penny->putNPCToHome();
        // Then the point of the wander (her own, so the next) or the next
        // animation (2.5 s of "idle").
        seedDrawing({3, 10, 3}, {0, draw, 1});
        // The first draw, 0, picks "flower", whose length the wait below needs. The second decides
        // on the wander, and the third, 1, serves as the point or as the next animation, depending
        // on it.
        penny->getAI()->changeState(RequestNPCState::tutoIdle);
        seconds(lengthOf(penny, "flower") + 0.1f);
        EXPECT_EQ(stateOf(penny),
                  draw < 3 ? &RequestNPCState::tutoRanMove : &RequestNPCState::tutoIdle);
        // A tutorial wander of 83 points ends in tutorial idle.
        seconds(1.0f);
        // Holds after both draws: after 2 the short wander is over, and after 3 the 2.5 s
        // animation is still running.
        EXPECT_EQ(stateOf(penny), &RequestNPCState::tutoIdle);
        penny->removeFromParent();
    }
}

TEST_F(VisitorTest, TheBubbleShowsFiveSecondsAndStaysAwayFiveMoreOnlyWithARequest) {
    Dorothy* dorothy = addVisitor<Dorothy>();
    dorothy->putNPCToHome();
    dorothy->getAI()->changeState(RequestNPCState::idle);
    EXPECT_FALSE(bubbleShown(dorothy)) << "no request, no bubble";
    // Longer than the 10 s from one bubble to the next, so a bubble without a request would have
    // had its chance.
    seconds(12.0f);
    EXPECT_FALSE(bubbleShown(dorothy));

    dorothy->setIsToBuyItem(true);
    dorothy->setRequestItemImage("crop-01");
    EXPECT_EQ(dorothy->getItemBubble()->getItemId(), "crop-01");
    // Setting the request does not show the bubble by itself; entering an idle period does. This
    // moment is time 0 for the waits that follow.
    dorothy->getAI()->changeState(RequestNPCState::idle);
    EXPECT_TRUE(bubbleShown(dorothy));
    seconds(4.9f);
    EXPECT_TRUE(bubbleShown(dorothy));
    seconds(0.2f);
    EXPECT_FALSE(bubbleShown(dorothy));
    // Idle periods within 10 s of the bubble's start show none.
    dorothy->getAI()->changeState(RequestNPCState::idle);
    EXPECT_FALSE(bubbleShown(dorothy));
    // The waits add up to 4.9, 5.1, 9.8 and 10.1 s after the bubble's start. It is gone at 5.1 s,
    // still held back at 9.8 s and due again at 10.1 s.
    seconds(4.7f);
    EXPECT_FALSE(bubbleShown(dorothy));
    dorothy->getAI()->changeState(RequestNPCState::idle);
    EXPECT_FALSE(bubbleShown(dorothy));
    // Past the 10 s, the next idle period shows it again.
    seconds(0.3f);
    dorothy->getAI()->changeState(RequestNPCState::idle);
    EXPECT_TRUE(bubbleShown(dorothy));
}

TEST_F(VisitorTest, ARandomMoveGoesToTheDrawnPointOrTheNextWhenTheDrawnOneIsTooClose) {
    // Dorothy's points: (5183, 3602), (5093, 3557), (5164, 3500), each more
    // than 60 points from the others.
    const std::vector<Vec2>& points = Dorothy::kInfo.randomMovePoints;
    // The first two cases start far from the points and go to the drawn one. The others start on
    // the drawn point, at distance 0, and so move to the next: from index 2 the step leads to (2 +
    // 1) % 3 = 0.
    struct Case {
        Vec2 start;
        long drawn;
        size_t target;
        bool flip;  // facing right
    };
    const Case cases[] = {
        {Vec2(5300, 3700), 1, 1, false},
        {Vec2(5000, 3500), 2, 2, true},
        {points[0], 0, 1, false},
        {points[1], 1, 2, true},
        // The step wraps to the first point.
        {points[2], 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        Dorothy* dorothy = addVisitor<Dorothy>();
        dorothy->setPosition(c.start);
        seedDrawing({3}, {c.drawn});
        // The move draws its point on entry, so the seed set just above has to be the last use of
        // the generator before this.
        dorothy->getAI()->changeState(RequestNPCState::ranMove);
        EXPECT_EQ(flipOf(dorothy), c.flip);
        EXPECT_TRUE(dorothy->getIsMoving());
        seconds(0.1f);
        EXPECT_EQ(animationOf(dorothy), "walk2");
        // Dorothy walks 100 points a second. From (5300, 3700) to (5093, 3557) it is about 252
        // points, so some 2.5 s.
        const float walk = c.start.distance(points[c.target]) / 100.0f;
        seconds(walk + 0.1f);
        // Checked 0.2 s after the computed arrival, counting the first wait, so small differences
        // in frame time do not matter.
        expectAt(dorothy->getPosition(), points[c.target]);
        EXPECT_EQ(stateOf(dorothy), &RequestNPCState::idle);
        dorothy->removeFromParent();
    }
}

TEST_F(VisitorTest, AWalkOutFacesByWhereItStartsTurnsAtEachCornerAndLeavesTheFarm) {
    struct Case {
        float startX;
        bool firstLegFlip;
    };
    // The first leg is faced right from x = 5183 but left from 5247 and 5300, so the turn lies
    // above 5183 and no higher than 5247.
    for (const Case& c : {Case{5183, true}, Case{5247, false}, Case{5300, false}}) {
        SCOPED_TRACE(c.startX);
        RequestManager* requests = RequestManager::getInstance();
        // Taken from the request manager and not from addVisitor, because the test goes on to
        // check that the manager supplies a new visitor after this one has left.
        RequestNPC* visitor = requests->getNPCWithAddedToWorld(RequestManager::DOROTHY);
        ASSERT_NE(visitor, nullptr);
        // Keeps the visitor alive after it has left the farm, so that its parent, its list entry
        // and its state holder can still be checked.
        visitor->retain();
        visitor->setPosition(Vec2(c.startX, 3600));
        visitor->setIsToBuyItem(true);
        // Brings up the bubble first, so that the walk-out has one to hide.
        visitor->getAI()->changeState(RequestNPCState::idle);
        EXPECT_TRUE(bubbleShown(visitor));

        visitor->getAI()->changeState(RequestNPCState::walkOut);
        EXPECT_FALSE(bubbleShown(visitor));
        seconds(0.5f);
        EXPECT_EQ(flipOf(visitor), c.firstLegFlip);
        // The checks fall at 0.5, 5, 22 and 50 s after the start: one within each of the three
        // legs and the last after the route has ended.
        seconds(4.5f);
        EXPECT_FALSE(flipOf(visitor)) << "the second leg heads left";
        seconds(17.0f);
        EXPECT_TRUE(flipOf(visitor)) << "the third leg heads right";
        EXPECT_EQ(stateOf(visitor), &RequestNPCState::walkOut);
        seconds(28.0f);

        EXPECT_EQ(visitor->getParent(), nullptr);
        EXPECT_FALSE(WorldObjectManager::getInstance()->getWorldObjectList().contains(visitor));
        // From here on the visitor must not be asked for its state, as stateOf would follow this
        // null pointer.
        EXPECT_EQ(visitor->getAI(), nullptr) << "the state holder goes with the visitor";
        RequestNPC* next = requests->getNPCWithAddedToWorld(RequestManager::DOROTHY);
        ASSERT_NE(next, nullptr);
        // The comparison is meaningful because the old visitor is still retained: a freed one
        // could have left its address to the new.
        EXPECT_NE(next, visitor);
        EXPECT_EQ(next->getParent(), root);
        next->removeFromParent();
        visitor->release();
    }
}

TEST_F(VisitorTest, TapsOpenTheRequestDialogOnlyInIdleAndPassThroughWhileWalkingInOrOut) {
    // What lies beneath the visitors.
    int beneath = 0;
    auto* floor = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and returns true in every case, so it also claims what gets through to it.
    floor->onTouchBegan = [&beneath](eng::Touch*, eng::Event*) { return ++beneath > 0; };
    // Listeners with a higher fixed priority value are served later, so 10000 puts this one behind
    // the others. It sees a touch only if no visitor has claimed it.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        floor, 10000, root);

    struct Case {
        State<RequestNPC>* state;
        bool claimed;
        bool opens;
    };
    // Claiming and opening are separate: a wandering visitor takes the touch, so that nothing
    // beneath reacts, but opens no dialog. The ordinary walk-in lets touches through, while the
    // tutorial one claims them.
    const Case cases[] = {
        {&RequestNPCState::walkIn, false, false},    {&RequestNPCState::walkOut, false, false},
        {&RequestNPCState::ranMove, true, false},    {&RequestNPCState::idle, true, true},
        {&RequestNPCState::tutoWalkIn, true, false},
    };
    for (const Case& c : cases) {
        Penny* penny = visitorAtHome<Penny>(*c.state);
        seconds(0.1f);
        // Reset for each case, since the listener stays registered throughout the test.
        beneath = 0;
        press(pointOnVisitor(penny));
        EXPECT_EQ(skinDark(penny), c.claimed);
        EXPECT_EQ(beneath, c.claimed ? 0 : 1);
        release(penny->getPosition());
        // The tint has to go on release, whether or not the tap opened anything.
        EXPECT_FALSE(skinDark(penny));
        // Stops the test on a mismatch, because the next check uses the menu's pointer.
        ASSERT_EQ(requestMenu() != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(requestMenu()->getNPC(), NPCRequestMenu::PENNY);
        }
        // The menu is found by name, so one left over would count as opened in the next case.
        scene()->removeChildByName(NPCRequestMenu::kNodeName);
        penny->removeFromParent();
    }
}

TEST_F(VisitorTest, EachKindOpensItsOwnRequestAndADragBeyond100PointsCancelsTheTap) {
    struct Case {
        std::function<RequestNPC*()> make;
        NPCRequestMenu::NPC npc;
    };
    const Case cases[] = {
        {[this] { return visitorAtHome<Dorothy>(RequestNPCState::idle); }, NPCRequestMenu::DOROTHY},
        {[this] { return visitorAtHome<Penny>(RequestNPCState::idle); }, NPCRequestMenu::PENNY},
        {[this] { return visitorAtHome<Randy>(RequestNPCState::idle); }, NPCRequestMenu::RANDY},
    };
    for (const Case& c : cases) {
        // One point to either side of the limit of 100, for each kind.
        for (const float distance : {99.0f, 101.0f}) {
            SCOPED_TRACE(std::to_string(c.npc) + " drag " + std::to_string(distance));
            RequestNPC* visitor = c.make();
            const Vec2 at = pointOnVisitor(visitor);
            press(at);
            drag(at + Vec2(0, distance));
            // The tint is checked before the release: the drag itself cancels the tap, without
            // waiting for the finger to lift.
            EXPECT_EQ(skinDark(visitor), distance < 100.0f);
            release(at + Vec2(0, distance));
            if (distance < 100.0f) {
                ASSERT_NE(requestMenu(), nullptr);
                EXPECT_EQ(requestMenu()->getNPC(), c.npc);
            } else {
                EXPECT_EQ(requestMenu(), nullptr);
            }
            scene()->removeChildByName(NPCRequestMenu::kNodeName);
            visitor->removeFromParent();
        }
    }
}

TEST_F(VisitorTest, ATapInTutorialIdleAnswersTheRunningTutorial) {
    struct Case {
        const char* running;
        int step;
        const char* message;  // sent to the running tutorial; null for none
        bool farmName;
        bool request;
    };
    // In step 0 the first three tutorials are sent "npcin". Step 2 opens the farm name popup or
    // the request dialog, or does nothing, depending on the tutorial. The last case stands for a
    // tutorial that does not concern visitors, which a tap must leave alone.
    const Case cases[] = {
        {"farm_name_tutorial", 0, "npcin", false, false},
        {"farm_name_tutorial", 1, nullptr, false, false},
        {"farm_name_tutorial", 2, nullptr, true, false},
        {"visitor_order_tutorial", 0, "npcin", false, false},
        {"visitor_order_tutorial", 2, nullptr, false, true},
        {"visit_otherworld_tutorial", 0, "npcin", false, false},
        {"visit_otherworld_tutorial", 2, nullptr, false, false},
        {"truck_order_tutorial", 0, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " step " + std::to_string(c.step));
        tutorials.running = c.running;
        tutorials.setStep(c.step);
        // Cleared so that the counts below cover this tap alone.
        tutorials.messages.clear();
        // Randy stands in for all: the request dialog is Penny's whoever is
        // tapped.
        Randy* randy = visitorAtHome<Randy>(RequestNPCState::tutoIdle);
        tap(pointOnVisitor(randy));
        EXPECT_EQ(messageCount(c.running, "npcin"), c.message ? 1 : 0);
        // The total is compared as well, so that a message to another tutorial or with another
        // text is noticed.
        EXPECT_EQ(tutorials.messages.size(), c.message ? 1u : 0u);
        EXPECT_EQ(scene()->getChildByName(FarmNamePopup::kNodeName) != nullptr, c.farmName);
        ASSERT_EQ(requestMenu() != nullptr, c.request);
        if (c.request) {
            EXPECT_EQ(requestMenu()->getNPC(), NPCRequestMenu::PENNY);
        }
        scene()->removeChildByName(FarmNamePopup::kNodeName);
        scene()->removeChildByName(NPCRequestMenu::kNodeName);
        randy->removeFromParent();
    }
}

TEST_F(VisitorTest, PennysTutorialWalkOutLeavesHerToHerIdleCycleWhileTheOthersWalkOut) {
    Penny* penny = visitorAtHome<Penny>(RequestNPCState::tutoIdle);
    penny->retain();
    Dorothy* dorothy = visitorAtHome<Dorothy>(RequestNPCState::tutoIdle);
    Randy* randy = visitorAtHome<Randy>(RequestNPCState::tutoIdle);
    // The element type is spelled out because a braced list of three different pointer types has
    // no common type to deduce.
    for (RequestNPC* visitor : std::vector<RequestNPC*>{penny, dorothy, randy})
        visitor->getAI()->changeState(RequestNPCState::tutoWalkOut);
    // The walk-out action is the evidence here: the others have one, while Penny's request to
    // leave is ignored and starts nothing.
    EXPECT_EQ(penny->getActionByTag(RequestNPC::kWalkOutTag), nullptr);
    EXPECT_NE(dorothy->getActionByTag(RequestNPC::kWalkOutTag), nullptr);
    EXPECT_NE(randy->getActionByTag(RequestNPC::kWalkOutTag), nullptr);

    // Her idle cycle ends as usual and brings her back to a tutorial state.
    seconds(3.5f);
    // Which of the two states she is in depends on unseeded draws, so both are accepted. What
    // matters is that she is in the tutorial cycle and still on the farm.
    const State<RequestNPC>* state = stateOf(penny);
    EXPECT_TRUE(state == &RequestNPCState::tutoIdle || state == &RequestNPCState::tutoRanMove);
    EXPECT_EQ(penny->getParent(), root);

    // A walk-out her sold request started goes on to its end.
    penny->getAI()->changeState(RequestNPCState::walkOut);
    penny->getAI()->changeState(RequestNPCState::tutoWalkOut);
    EXPECT_NE(penny->getActionByTag(RequestNPC::kWalkOutTag), nullptr);
    seconds(50.0f);
    // She can still be asked for her parent because of the retain at the top of the test, which
    // the release below balances.
    EXPECT_EQ(penny->getParent(), nullptr);
    penny->release();
}

TEST_F(VisitorTest, ABubbleRemovedByAnotherIsForgottenAndAVisitorWithoutItsSkinStandsStill) {
    Dorothy* dorothy = visitorAtHome<Dorothy>(RequestNPCState::idle);
    // The bubble exists even without a request, merely hidden. Taken away from outside, it has to
    // be forgotten by the visitor, whose getter would otherwise return a dangling pointer.
    dorothy->getItemBubble()->removeFromParent();
    EXPECT_EQ(dorothy->getItemBubble(), nullptr);
    dorothy->setIsToBuyItem(true);
    dorothy->setRequestItemImage("crop-02");
    // Entering idle with a request but no bubble must simply go on without one.
    dorothy->getAI()->changeState(RequestNPCState::idle);
    seconds(0.1f);

    // Without its skin a visitor neither idles nor can be tapped.
    dorothy->removeChildByName("Skin");
    dorothy->getAI()->changeState(RequestNPCState::idle);
    // No running action means that the idle period has set no timer either, so the visitor will
    // not start to wander later.
    EXPECT_EQ(dorothy->getNumberOfRunningActions(), 0u);
    // Aimed from the position, because pointOnVisitor needs the skin that has just been removed.
    tap(dorothy->getPosition() + Vec2(0, 50));
    EXPECT_EQ(requestMenu(), nullptr);
}

}  // namespace
}  // namespace farmtest
