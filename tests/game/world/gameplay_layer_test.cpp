/*
 * Checks the rules of the map camera on a 1280 x 720 screen: its zoom and position limits, its
 * programmed moves and the menus that travel with it. Each test calls the fixture's build first,
 * then changes the layer directly and lets frames or seconds run so that actions and schedules can
 * work. Results are mostly read back as geometry: screenOf gives the screen point of a map point,
 * and mapPointUnder goes the other way. The layer, the scene and the global _isTouchable flag are
 * the shared state, so a loop over cases has to put back whatever the previous case moved or
 * added.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/move_actions.h"
#include "engine/scene/layer.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"
#include "game/world/gameplay_layer.h"
#include "tests/game/world/camera_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

using eng::Vec2;

constexpr float kTolerance = 0.01f;
// The middle of the 1280 x 720 screen, where camera moves are expected to bring their target.
const Vec2 kCentre(640, 360);

void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

using GameplayLayerTest = CameraTest;

// The two layout sets differ in start scale, scale limits and zoom-in overshoot, but share the
// zoom-out overshoot of 0.05, the centred anchor and the map size.
TEST_F(GameplayLayerTest, CreationSetsTheCameraForTheLayoutSet) {
    struct Case {
        const char* padPhone;
        float scale, minScale, maxScale, zoomIn;
    };
    for (const Case& c :
         {Case{"phone", 0.6f, 0.45f, 1.4f, 1.0f}, Case{"pad", 0.75f, 0.4f, 1.0f, 0.8f}}) {
        SCOPED_TRACE(c.padPhone);
        build(c.padPhone);
        EXPECT_FLOAT_EQ(layer->getScale(), c.scale);
        EXPECT_FLOAT_EQ(layer->getMinScale(), c.minScale);
        EXPECT_FLOAT_EQ(layer->getMaxScale(), c.maxScale);
        EXPECT_FLOAT_EQ(layer->getZoomInOvershoot(), c.zoomIn);
        EXPECT_FLOAT_EQ(layer->getZoomOutOvershoot(), 0.05f);
        EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(layer->getContentSize(), eng::Size(9984, 6144));
        EXPECT_EQ(layer->getChildByName(GameplayLayer::kMapNodeName), mapRoot);
        EXPECT_EQ(mapRoot->getLocalZOrder(), GameplayLayer::kMapZOrder);
        // Empties the scene so that the pad pass builds into it without the phone pass's nodes.
        scene->removeAllChildren();
    }
}

// Whatever the layer's scale and anchor, a clamped position keeps the map's
// margin lines off the screen: x 1246 and y 1705 at or beyond the lower-left
// screen corner, x 8767 and y 5387 at or beyond the upper-right one.
TEST_F(GameplayLayerTest, ScreenBoundsKeepTheMarginsOffTheScreen) {
    build("phone");
    struct Case {
        float scale;
        Vec2 anchor;
    };
    // At each of these scales the margin window is larger than the screen, so both pairs of margin
    // lines can be off it at once. The smallest scale, 0.45, still gives 7521 x 0.45 = 3384 by
    // 3682 x 0.45 = 1657 points.
    const Case cases[] = {
        {0.6f, {0.5f, 0.5f}}, {0.45f, {0.2f, 0.7f}}, {1.4f, {0.9f, 0.1f}}, {2.4f, {0.5f, 0.5f}}};
    // The far points force a clamp on both axes and in both directions; the last one is a moderate
    // position.
    const Vec2 tries[] = {{-50000, -50000}, {50000, 50000}, {-50000, 50000}, {1300, 100}};
    for (const Case& c : cases) {
        layer->setScale(c.scale);
        layer->setAnchorPoint(c.anchor);
        // Has to follow both setters, because the boundary depends on scale and anchor together.
        // For scale 0.6 and anchor 0.5 the edges checked below are 9984 x 0.6 x 0.5 = 2995.2 and
        // 6144 x 0.6 x 0.5 = 1843.2.
        layer->updateScreenBoundary();
        // Its right and top edges are the scaled anchor point.
        EXPECT_NEAR(layer->getScreenBoundary().getMaxX(), 9984 * c.scale * c.anchor.x, kTolerance);
        EXPECT_NEAR(layer->getScreenBoundary().getMaxY(), 6144 * c.scale * c.anchor.y, kTolerance);
        for (const Vec2& p : tries) {
            // The clamped position is applied to the layer first, since screenOf reads the layer
            // as it stands.
            layer->setPosition(layer->keepInScreenBoundary(p));
            const Vec2 low = screenOf({GameplayLayer::kLeftMargin, GameplayLayer::kBottomMargin});
            const Vec2 high = screenOf({GameplayLayer::kRightMargin, GameplayLayer::kTopMargin});
            EXPECT_LE(low.x, kTolerance) << c.scale;
            EXPECT_LE(low.y, kTolerance) << c.scale;
            EXPECT_GE(high.x, 1280 - kTolerance) << c.scale;
            EXPECT_GE(high.y, 720 - kTolerance) << c.scale;
        }
    }
    // A position already inside stays where it is.
    layer->setScale(0.6f);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->updateScreenBoundary();
    const Vec2 inside = layer->keepInScreenBoundary({1300, 100});
    // Clamping a second time must change nothing. This holds whether or not the first call had to
    // move the point.
    EXPECT_EQ(layer->keepInScreenBoundary(inside), inside);
}

// With the window smaller than the screen, the two limits of each axis trade places and the
// comparisons turn round: the margin lines now have to stay on the screen. At 0.1 that leaves 1280
// - 752 = 528 points of play across and 720 - 368 = 352 up and down.
TEST_F(GameplayLayerTest, AMapWindowSmallerThanTheScreenIsHeldBetweenTheSwappedBounds) {
    build("phone");
    // At 0.1 the margins are 752 x 368 points apart, less than the screen.
    layer->setScale(0.1f);
    layer->updateScreenBoundary();
    for (const Vec2& p : {Vec2(-50000, -50000), Vec2(50000, 50000)}) {
        layer->setPosition(layer->keepInScreenBoundary(p));
        const Vec2 low = screenOf({GameplayLayer::kLeftMargin, GameplayLayer::kBottomMargin});
        const Vec2 high = screenOf({GameplayLayer::kRightMargin, GameplayLayer::kTopMargin});
        EXPECT_GE(low.x, -kTolerance);
        EXPECT_GE(low.y, -kTolerance);
        EXPECT_LE(high.x, 1280 + kTolerance);
        EXPECT_LE(high.y, 720 + kTolerance);
    }
}

// The phone limits are 0.45 and 1.4, so the cases start above them, below them and between them.
// Only a scale outside the limits starts an action; 0.8 has to stay as it is.
TEST_F(GameplayLayerTest, ForceScalingGlidesBackIntoTheLimitsInHalfASecond) {
    build("phone");
    struct Case {
        float from, to;
    };
    for (const Case& c : {Case{2.2f, 1.4f}, Case{0.41f, 0.45f}, Case{0.8f, 0.8f}}) {
        SCOPED_TRACE(c.from);
        layer->setScale(c.from);
        layer->forceScaling(0);
        frames(1);
        // A scale already within the limits has no glide to look at, so the half-way checks are
        // skipped for it.
        if (c.from != c.to) {
            EXPECT_NE(layer->getActionByTag(GameplayLayer::kScalingTag), nullptr);
            seconds(0.25f);
            // Half-way through, the scale must not have arrived yet. The bound is small because
            // the glide from 0.41 to 0.45 covers just 0.04 in all.
            EXPECT_GT(std::abs(layer->getScale() - c.to), 0.001f);
        }
        // Brings the total to a little over 0.55 s, past the end of the 0.5 s glide, so the action
        // must be gone as well.
        seconds(0.3f);
        EXPECT_FLOAT_EQ(layer->getScale(), c.to);
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    }
}

// The second argument of focusOn asks for a freeze. Unlike forceMoveTo, focusOn sets no timer to
// lift it, so touches are still off and the freeze node is still in the scene after 2 s.
TEST_F(GameplayLayerTest, FocusOnCentresThePointAtOnceAndLeavesTheFreezeOn) {
    build("phone");
    const Vec2 farm(5000, 3200);
    layer->focusOn(farm, true);
    expectNear(mapPointUnder(kCentre), farm);
    EXPECT_FALSE(_isTouchable);
    seconds(2);
    EXPECT_FALSE(_isTouchable);
    EXPECT_NE(scene->getChildByName(Utils::kFreezeNodeName), nullptr);
    // Ends the freeze by hand, so that the next focusOn, which asks for none, can be seen to leave
    // touches on.
    Utils::freezeGame(true, false);

    // A corner of the map cannot come to the centre: the margins hold.
    layer->focusOn(Vec2(0, 0), false);
    EXPECT_TRUE(_isTouchable);
    // Asked for map point (0, 0), the camera stops with the lower-left margin corner exactly in
    // the screen corner.
    expectNear(screenOf({GameplayLayer::kLeftMargin, GameplayLayer::kBottomMargin}), {0, 0});
}

// The glide lasts 1 s, so the map is still over 10 points away at 0.5 s and has arrived at 1.05 s.
// By then touches are back on without any further call.
TEST_F(GameplayLayerTest, ForceMoveToGlidesForASecondAndLiftsItsFreezeEvenWhenInterrupted) {
    build("phone");
    LogCapture log;
    const Vec2 farm(4200, 2900);
    layer->forceMoveTo(farm, true);
    EXPECT_FALSE(_isTouchable);
    seconds(0.5f);
    EXPECT_GT(mapPointUnder(kCentre).distance(farm), 10.0f);
    seconds(0.55f);
    expectNear(mapPointUnder(kCentre), farm);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(_isTouchable);
    EXPECT_TRUE(log.contains("unfreeze by schedule once"));

    // Stopped half-way, the move still unfreezes after 1 s.
    layer->forceMoveTo(Vec2(6000, 3500), true);
    seconds(0.3f);
    // Removes the move action while the freeze is on. The unfreeze must not hang on that action's
    // end, or the game would stay frozen; at 0.3 + 0.75 = 1.05 s touches work again.
    layer->stopAllActions();
    EXPECT_FALSE(_isTouchable);
    seconds(0.75f);
    EXPECT_TRUE(_isTouchable);
}

// A menu shown over a farm object, of the given box in screen points.
eng::Node* addMenu(eng::Scene* scene, const char* name, const eng::Rect& box) {
    eng::Node* menu = eng::Node::create();
    menu->setContentSize(box.size);
    menu->setPosition(box.origin);
    // The name decides how the layer treats the node: a plain node called OtherMenu, made by this
    // same helper, survives a fling while the others are removed.
    scene->addChild(menu, _onClickMenuZOrder, name);
    return menu;
}

// A menu that sticks out is pulled back by the smallest shift that fits, and the camera takes the
// same shift so the menu stays over its object. For example, a box from x 1100 with width 300 ends
// at 1400, 120 past the screen, which gives -120. With the progress bar the joint box runs from
// 200 to 1350, which gives -70.
TEST_F(GameplayLayerTest, AMenuStickingOutGlidesOnScreenWithTheCamera) {
    build("phone");
    struct Case {
        const char* what;
        eng::Rect production;
        bool withProgress;
        Vec2 shift;
    };
    const Case cases[] = {
        {"off the left and bottom", {-100, -40, 300, 200}, false, {100, 40}},
        {"off the right and top", {1100, 600, 300, 200}, false, {-120, -80}},
        // Wider than the screen: lined up with the right edge, and kept so.
        {"wider than the screen", {-100, 300, 1500, 100}, false, {-120, 0}},
        {"wider, already lined up", {-220, 300, 1500, 100}, false, {0, 0}},
        // The two menus count as one box.
        {"with the progress bar", {200, 300, 100, 100}, true, {-70, 0}},
        {"inside", {200, 300, 100, 100}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same camera position, because the previous one has shifted
        // the layer.
        layer->setPosition(layer->keepInScreenBoundary({1300, 100}));
        const Vec2 start = layer->getPosition();
        eng::Node* production = addMenu(scene, "ProductionMenu", c.production);
        eng::Node* progress =
            c.withProgress ? addMenu(scene, "ProgressBarMenu", {1250, 300, 100, 50}) : nullptr;
        seconds(0.5f);
        expectNear(production->getPosition(), c.production.origin + c.shift);
        // Menu and camera must move by the same amount, or the menu would drift off the object
        // below it.
        expectNear(layer->getPosition(), start + c.shift);
        if (progress) expectNear(progress->getPosition(), Vec2(1250, 300) + c.shift);
        // More time must bring no further shift. A menu wider than the screen still sticks out on
        // the left after lining up on the right, and must not be pulled back again.
        seconds(0.5f);
        expectNear(production->getPosition(), c.production.origin + c.shift);
        // Both menus have to go before the next case, where a leftover would count towards the
        // box.
        scene->removeChildByName("ProductionMenu");
        scene->removeChildByName("ProgressBarMenu");
    }
}

// Two glides at once would fight over the layer's position, so the menu's shift is put off. At
// about 0.5 s the 1 s move is still running and the menu has not moved; a second later the move is
// over and the menu has come in from -100 to 0.
TEST_F(GameplayLayerTest, AMenuWaitsForARunningCameraMove) {
    build("phone");
    layer->forceMoveTo(mapPointUnder(kCentre) + Vec2(300, 0), false);
    frames(1);
    eng::Node* menu = addMenu(scene, "ProductionMenu", {-100, 300, 200, 100});
    seconds(0.5f);
    EXPECT_EQ(menu->getPosition(), Vec2(-100, 300));
    seconds(1.0f);
    expectNear(menu->getPosition(), Vec2(0, 300));
}

TEST_F(GameplayLayerTest, AFlingClosesTheMenusThatFollowObjects) {
    build("phone");
    for (const char* name :
         {"NotEnoughResMenu", "ProductionMenu", "ProgressBarMenu", "OtherMenu"}) {
        addMenu(scene, name, {200, 200, 10, 10});
    }
    // The tag alone marks an action as a fling, so a plain MoveBy is enough here and no swipe is
    // needed.
    layer->runAction(eng::MoveBy::create(1.0f, Vec2(10, 0)))->setTag(GameplayLayer::kFlingTag);
    frames(2);
    EXPECT_EQ(scene->getChildByName("NotEnoughResMenu"), nullptr);
    EXPECT_EQ(scene->getChildByName("ProductionMenu"), nullptr);
    EXPECT_EQ(scene->getChildByName("ProgressBarMenu"), nullptr);
    EXPECT_NE(scene->getChildByName("OtherMenu"), nullptr);
}

}  // namespace
}  // namespace farmtest
