/*
 * Checks how touches and recognized gestures turn into camera movement: pinch to zoom, pan, fling,
 * scrolling at the screen edges, and the freeze that shuts them off. Input enters at two levels.
 * The pinch, pan and swipe helpers hand a finished gesture straight to the handler, while touches
 * sent to the dispatcher take the full route through the handler and its recognizer. Both end in
 * the same layer, whose scale, position and tagged actions are then read back. The globals
 * _gameState and _isTouchable switch behaviour, so tests set them right before the step they
 * concern.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "game/data/static/game_globals.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"
#include "game/world/gesture.h"
#include "tests/game/world/camera_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

constexpr float kTolerance = 0.01f;
const Vec2 kCentre(640, 360);

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Adds gesture and drag helpers to the camera fixture. The caller picks the gesture ID, because
// the handler uses it to tell a continued gesture from a new one.
class TouchHandlerTest : public CameraTest {
protected:
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    void pinch(int id, float scale) {
        TGesturePinch* gesture = TGesturePinch::create();
        gesture->setID(id);
        gesture->setLocation(kCentre);
        gesture->setScale(scale);
        handler->onGesturePinch(gesture);
    }
    // The location matters as well as the translation: a pan that begins off the map is ignored.
    void pan(int id, const Vec2& translation, const Vec2& at = kCentre) {
        TGesturePan* gesture = TGesturePan::create();
        gesture->setID(id);
        gesture->setLocation(at);
        gesture->setTranslation(translation);
        handler->onGesturePan(gesture);
    }
    void swipe(const Vec2& from, const Vec2& to) {
        TGestureSwipe* gesture = TGestureSwipe::create();
        gesture->setLocation(from);
        gesture->setEndLocation(to);
        handler->onGestureSwipe(gesture);
    }
    // A finger drag in steps of a frame each.
    void drag(int finger, Vec2 from, const Vec2& to, int steps) {
        // Starts at step 1 because touchBegan has already reported the starting point. With steps
        // = 10 the finger goes a tenth of the way each time and ends exactly on the target.
        for (int i = 1; i <= steps; ++i) {
            dispatcher()->touchMoved(finger, from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
    }
};

// The size of a gesture's change does not matter, only its direction against the event before. On
// the phone 1.0 to 3.0 is one step, 0.6 + 0.015; equal scales add nothing; up, down, down nets one
// step down, 0.585. The pad's step is 0.02, so two steps give 0.75 + 0.04 = 0.79.
TEST_F(TouchHandlerTest, EachPinchEventMovesTheScaleOneStepWithinTheOvershoot) {
    struct Case {
        const char* padPhone;
        std::vector<float> gestureScales;
        float expected;
    };
    const Case cases[] = {
        // The first event of a gesture only sets the reference.
        {"phone", {1.0f}, 0.6f},
        {"phone", {1.0f, 3.0f}, 0.615f},
        {"phone", {1.0f, 1.1f, 1.1f, 1.1f}, 0.615f},
        {"phone", {1.0f, 1.1f, 1.0f, 0.9f}, 0.585f},
        {"pad", {1.0f, 1.1f, 1.2f}, 0.79f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.padPhone + std::to_string(c.gestureScales.size()));
        build(c.padPhone);
        // The shared ID makes these events one gesture. With a new ID each, every event would just
        // set a reference and the scale would never change.
        for (float s : c.gestureScales) pinch(1, s);
        EXPECT_NEAR(layer->getScale(), c.expected, 1e-4f);
        scene->removeAllChildren();
    }
}

TEST_F(TouchHandlerTest, PinchingStopsAtTheOvershootAndKeepsTheCentreStill) {
    build("phone");
    const Vec2 underCentre = mapPointUnder(kCentre);
    float s = 1.0f;
    pinch(1, s);
    // Twenty steps of 0.015 lift the scale from 0.6 to 0.9. The gesture's own scale has to keep
    // growing, since a repeated value makes no step.
    for (int i = 0; i < 20; ++i) pinch(1, s += 0.1f);
    expectNear(mapPointUnder(kCentre), underCentre);
    EXPECT_NEAR(layer->getScale(), 0.9f, 1e-4f);
    for (int i = 0; i < 200; ++i) pinch(1, s += 0.1f);
    // The pinch may pass the upper limit by the overshoot: 1.4 + 1.0 = 2.4. The 200 steps would
    // add 3.0 if nothing stopped them.
    EXPECT_FLOAT_EQ(layer->getScale(), 2.4f);
    // Even a change of 0.001 counts as a full step down. Going from 2.4 to 0.45 - 0.05 = 0.4 takes
    // about 134 steps, so 300 run well into the stop.
    for (int i = 0; i < 300; ++i) pinch(1, s -= 0.001f);
    EXPECT_FLOAT_EQ(layer->getScale(), 0.4f);
}

TEST_F(TouchHandlerTest, LiftingTheFingersGlidesTheZoomBackAndIgnoresPinchesMeanwhile) {
    build("phone");
    // Above the limit of 1.4 but within the overshoot, as a pinch could have left it. The touch
    // that follows is there for its end, which starts the glide back.
    layer->setScale(2.0f);
    dispatcher()->touchBegan(0, kCentre);
    dispatcher()->touchEnded(0, kCentre);
    frames(2);
    ASSERT_NE(layer->getActionByTag(GameplayLayer::kScalingTag), nullptr);
    const float gliding = layer->getScale();
    pinch(7, 1.0f);
    // The first event of gesture 7 sets its reference, so this second one would normally make a
    // step. No frame runs in between, so any change of scale could come only from the pinch.
    pinch(7, 1.5f);
    EXPECT_FLOAT_EQ(layer->getScale(), gliding);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.4f);
}

// Each translation is an increment since the last event, not a total: (30, -20) and (5, 5) add up
// to (35, -15).
TEST_F(TouchHandlerTest, PanMovesTheLayerByItsTranslationExceptWhileCarrying) {
    build("phone");
    const Vec2 start = layer->getPosition();
    pan(1, {30, -20});
    pan(1, {5, 5});
    expectNear(layer->getPosition(), start + Vec2(35, -15));
    // Far past the margins it stops at them.
    pan(1, {-100000, 0});
    EXPECT_EQ(layer->getPosition().x, layer->keepInScreenBoundary({-100000, 0}).x);

    const Vec2 held = layer->getPosition();
    // In this state an object is being carried and a drag belongs to it, so the map must hold
    // still.
    _gameState = 4;
    pan(2, {50, 50});
    EXPECT_EQ(layer->getPosition(), held);
}

// A new game scene's recognizer numbers its gestures from 0 again; what the
// old handler remembered of its gesture 0 must not decide about the new one.
TEST_F(TouchHandlerTest, EachHandlerRemembersOnlyItsOwnGestures) {
    build("phone");
    const Vec2 before = layer->getPosition();
    pan(0, {40, 0}, {-50, 360});  // began off the map: the whole gesture is ignored
    // This event lies on the map, but it carries the same ID as the one that began outside, so it
    // is ignored too.
    pan(0, {40, 0});
    EXPECT_EQ(layer->getPosition(), before);

    scene->removeAllChildren();
    build("phone");
    const Vec2 start = layer->getPosition();
    // Same ID, new handler: the pan now has to work, which it would not if the ignored ID were
    // kept outside the handler.
    pan(0, {40, 0});
    expectNear(layer->getPosition(), start + Vec2(40, 0));
}

// A fling carries the map 1.6 times the length of the swipe. The 100-point swipe would last 100 /
// 1280 = 0.08 s and is raised to 0.5 s; the 1000-point one lasts 1000 / 1280 = 0.78125 s.
TEST_F(TouchHandlerTest, FlingEasesOutOverAtLeastHalfASecond) {
    struct Case {
        Vec2 from, to;
        float duration;
    };
    // Duration: the swipe's length over the visible width, at least 0.5 s.
    const Case cases[] = {{{600, 360}, {700, 360}, 0.5f}, {{100, 100}, {1100, 100}, 0.78125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        build("phone");
        // Starts far to one side to leave room for the longer fling, which covers 1600 points.
        layer->setPosition(layer->keepInScreenBoundary({-900, 100}));
        const Vec2 start = layer->getPosition();
        const Vec2 target = start + (c.to - c.from) * 1.6f;
        // If the margins cut the fling short, the shares and end point below would be wrong, so
        // the test stops here in that case.
        ASSERT_EQ(layer->keepInScreenBoundary(target), target);
        swipe(c.from, c.to);
        frames(1);  // the action's first step reads its start
        seconds(c.duration / 2);
        // Eased out at rate 2.5: half the time covers 0.5^(1/2.5) of the way.
        const float share = (layer->getPosition().x - start.x) / (target.x - start.x);
        // 0.5^0.4 is about 0.758, so at half time the short fling has covered some 121 of its 160
        // points. The slack allows for time passing in whole frames.
        EXPECT_NEAR(share, std::pow(0.5f, 0.4f), 0.02f);
        seconds(c.duration / 2 + 0.05f);
        expectNear(layer->getPosition(), target);
        scene->removeAllChildren();
    }
}

TEST_F(TouchHandlerTest, AFlingIsStoppedByATouchAndSkippedWhenItCannotMove) {
    build("phone");
    swipe({600, 360}, {900, 360});
    frames(5);
    ASSERT_NE(layer->getActionByTag(GameplayLayer::kFlingTag), nullptr);
    dispatcher()->touchBegan(0, kCentre);
    // No frame has run since the touch began, so the fling is stopped by the touch itself and not
    // by a later update.
    EXPECT_EQ(layer->getActionByTag(GameplayLayer::kFlingTag), nullptr);
    dispatcher()->touchEnded(0, kCentre);

    // Held at the left margin, a fling further that way does nothing.
    layer->setPosition(layer->keepInScreenBoundary({100000, 100}));
    swipe({300, 360}, {900, 360});
    // The clamped target equals the current position, so no action is started at all.
    EXPECT_EQ(layer->getActionByTag(GameplayLayer::kFlingTag), nullptr);
}

// While an object is carried, a finger near a screen edge moves the layer 10 points a frame away
// from that edge, on each axis separately; (30, 20) is near two edges and gives (10, 10). A finger
// in the middle, one off the handler, or another game state gives no movement.
TEST_F(TouchHandlerTest, EdgeScrollingSlidesTheMapWhileAnObjectIsCarried) {
    build("phone");
    struct Case {
        int gameState;
        Vec2 finger;
        Vec2 step;
    };
    const Case cases[] = {
        {4, {50, 360}, {10, 0}}, {4, {1250, 360}, {-10, 0}}, {4, {640, 700}, {0, -10}},
        {4, {30, 20}, {10, 10}}, {4, {640, 360}, {0, 0}},    {3, {50, 360}, {0, 0}},
        {4, {-50, 360}, {0, 0}},  // off the handler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.finger.x) + "," + std::to_string(c.finger.y));
        _gameState = c.gameState;
        // Sets the finger position directly, without a touch, so that the frame below causes the
        // only movement.
        handler->setCurrentTouching(c.finger);
        const Vec2 before = layer->getPosition();
        frames(1);
        expectNear(layer->getPosition(), before + c.step);
    }
}

// Frozen, the handler does not claim a touch: a running fling goes on, and
// a touch that began during the freeze stays unseen when the freeze lifts.
TEST_F(TouchHandlerTest, AFrozenGameClaimsNoTouches) {
    build("phone");
    swipe({600, 360}, {900, 360});
    frames(5);
    ASSERT_NE(layer->getActionByTag(GameplayLayer::kFlingTag), nullptr);
    _isTouchable = false;
    const Vec2 touching = handler->getCurrentTouching();
    dispatcher()->touchBegan(0, kCentre);
    EXPECT_NE(layer->getActionByTag(GameplayLayer::kFlingTag), nullptr);
    _isTouchable = true;
    // Touches are allowed again, but this finger was refused when it went down, so its moves must
    // not reach the handler.
    dispatcher()->touchMoved(0, kCentre + Vec2(5, 0));
    EXPECT_EQ(handler->getCurrentTouching(), touching);
    dispatcher()->touchEnded(0, kCentre + Vec2(5, 0));
    _isTouchable = false;
    // Lets the fling run out first; otherwise the still-moving map would spoil the comparison of
    // positions below.
    seconds(1);  // the fling ends

    const Vec2 start = layer->getPosition();
    dispatcher()->touchBegan(0, kCentre);
    drag(0, kCentre, kCentre + Vec2(200, 0), 10);
    dispatcher()->touchEnded(0, kCentre + Vec2(200, 0));
    // Leaves time for a fling to show itself, in case the drag had been taken for a swipe.
    frames(30);
    EXPECT_EQ(layer->getPosition(), start);
}

// The camera over the map through the whole touch path: the dispatcher,
// the handler's delegate, the gesture recognizer.
TEST_F(TouchHandlerTest, InjectedTouchesPanAndZoomTheMap) {
    build("phone");
    const Vec2 start = layer->getPosition();
    dispatcher()->touchBegan(0, {400, 300});
    frames(1);
    // Slow enough not to be a swipe.
    drag(0, {400, 300}, {550, 250}, 30);
    dispatcher()->touchEnded(0, {550, 250});
    seconds(1);
    expectNear(layer->getPosition(), start + Vec2(150, -50));

    const float scale = layer->getScale();
    const Vec2 underCentre = mapPointUnder(kCentre);
    dispatcher()->touchBegan(0, {540, 360});
    dispatcher()->touchBegan(1, {740, 360});
    frames(1);
    // The fingers part evenly around the screen centre, from 200 to 600 points. A rise of more
    // than 0.1 needs at least seven steps of 0.015. Even a step on each of the 40 moves would
    // reach only 1.2, below the limit of 1.4, so lifting the fingers starts no glide back.
    for (int i = 1; i <= 20; ++i) {
        dispatcher()->touchMoved(0, {540.0f - 10 * i, 360});
        dispatcher()->touchMoved(1, {740.0f + 10 * i, 360});
        frames(1);
    }
    dispatcher()->touchEnded(0, {340, 360});
    dispatcher()->touchEnded(1, {940, 360});
    EXPECT_GT(layer->getScale(), scale + 0.1f);
    expectNear(mapPointUnder(kCentre), underCentre);
}

}  // namespace
}  // namespace farmtest
