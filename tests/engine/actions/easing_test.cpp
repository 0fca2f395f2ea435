/*
 * Checks the easing wrappers, which bend the progress handed to an inner interval action while
 * leaving its duration alone. Curve values are read by wrapping a RecordingAction, so whatever
 * update(t) passes inwards lands in a vector and can be compared with the formula. One test runs
 * whole frames; the others call startWithTarget() and then update() by hand, in that order,
 * because the inner action takes its start values from the target when it starts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/actions/action_fixture.h"

namespace {

using namespace eng;
using farmtest::RecordingAction;

class EasingTest : public farmtest::ActionTest {};

struct EasePoint {
    const char* name;
    // Builds the ease around a given inner action, so one loop can drive eases of different
    // classes through the ActionEase base.
    std::function<ActionEase*(ActionInterval*)> wrap;
    float t;
    float expected;
};

// The four numbers are the control values of a one-dimensional cubic. With (0, 0, 0.5, 1) at t =
// 0.5 it gives 3 × 0.25 × 0.5 × 0.5 + 0.125 = 0.3125.
EaseBezierAction* bezier(ActionInterval* inner, float a, float b, float c, float d) {
    EaseBezierAction* ease = EaseBezierAction::create(inner);
    ease->setBezierParamer(a, b, c, d);
    return ease;
}

TEST_F(EasingTest, CurvesGiveTheirFormulaValues) {
    auto in = [](float rate) {
        // The rate is captured by value because the returned lambda outlives the call that made
        // it.
        return [rate](ActionInterval* a) { return EaseIn::create(a, rate); };
    };
    auto out = [](float rate) {
        return [rate](ActionInterval* a) { return EaseOut::create(a, rate); };
    };
    auto inOut = [](ActionInterval* a) { return EaseInOut::create(a, 2); };
    auto backIn = [](ActionInterval* a) { return EaseBackIn::create(a); };
    auto backOut = [](ActionInterval* a) { return EaseBackOut::create(a); };
    auto backInOut = [](ActionInterval* a) { return EaseBackInOut::create(a); };
    auto flight = [](ActionInterval* a) { return bezier(a, 0, 0, 0.5f, 1); };
    // Values worked out by hand from the formulas.
    const EasePoint points[] = {
        {"in 2.5", in(2.5f), 0.5f, 0.1767767f},
        {"in 2.5", in(2.5f), 0.25f, 0.03125f},
        {"in 0.5", in(0.5f), 0.5f, 0.7071068f},
        {"out 2.5", out(2.5f), 0.5f, 0.7578583f},
        {"out 0.2", out(0.2f), 0.5f, 0.03125f},
        {"in-out 2", inOut, 0.25f, 0.125f},
        {"in-out 2", inOut, 0.5f, 0.5f},
        {"in-out 2", inOut, 0.75f, 0.875f},
        {"back in", backIn, 0.5f, -0.0876975f},
        {"back in", backIn, 0.25f, -0.0641366f},
        {"back out", backOut, 0.5f, 1.0876975f},
        {"back in-out", backInOut, 0.25f, -0.0996818f},
        {"back in-out", backInOut, 0.5f, 0.5f},
        {"back in-out", backInOut, 0.75f, 1.0996818f},
        {"bezier (0, 0, 0.5, 1)", flight, 0.5f, 0.3125f},
        {"bezier (0, 0, 0.5, 1)", flight, 0.25f, 0.0859375f},
        {"bezier unset", [](ActionInterval* a) { return EaseBezierAction::create(a); }, 0.3f, 0.3f},
    };
    for (const EasePoint& p : points) {
        SCOPED_TRACE(testing::Message() << p.name << " at " << p.t);
        std::vector<float> seen;
        ActionEase* ease = p.wrap(RecordingAction::create(1, &seen));
        ease->startWithTarget(scene);
        ease->update(p.t);
        // Starting must not record a value of its own. This stops the test before seen[0] is read
        // from an empty vector.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NEAR(seen[0], p.expected, 1e-6f);
        // Every curve starts at 0 and ends exactly at 1.
        ease->update(0);
        ease->update(1);
        EXPECT_EQ(seen[1], 0.0f);
        EXPECT_EQ(seen[2], 1.0f);
    }
}

TEST_F(EasingTest, EasedActionsRunOverTheInnerDurationAndLandExactly) {
    Node* node = addNode({3, 7});
    // Ease-out raises t to 1 / rate, so with 2.5 the move is already about 76 % done at half time.
    auto* fling = EaseOut::create(MoveBy::create(0.5f, {-123.4f, 56.7f}), 2.5f);
    EXPECT_EQ(fling->getDuration(), 0.5f);
    node->runAction(fling);
    Node* bouncer = addNode();
    bouncer->setScale(1.0f);
    bouncer->runAction(Sequence::create(EaseBackInOut::create(ScaleTo::create(0.5f, 1.05f)),
                                        EaseBackInOut::create(ScaleTo::create(0.5f, 1.0f))));
    // The first frame only starts the actions at progress 0, so the 0.5 s are over after 30 more
    // frames of 1/60 s. The scale sequence needs 60.
    frame();
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(3, 7) + Vec2(-123.4f, 56.7f));
    EXPECT_EQ(bouncer->getScale(), 1.05f);
    frames(30);
    EXPECT_EQ(bouncer->getScale(), 1.0f);
    EXPECT_EQ(running(), 0u);
}

// The back curves leave the range 0 to 1, so a colour or opacity computed from them can leave 0 to
// 255 and has to be clamped. The value 239 from 238.8 also shows that the result is rounded, not
// cut off.
TEST_F(EasingTest, OvershootKeepsOpacityAndColourInRange) {
    Node* node = addNode();
    node->setOpacity(200);
    node->setColor(Color3B(10, 10, 10));
    auto* fade = EaseBackOut::create(FadeTo::create(1, 255));
    auto* tint = EaseBackIn::create(TintTo::create(1, 240, 240, 240));
    fade->startWithTarget(node);
    tint->startWithTarget(node);
    fade->update(0.2f);  // eased 0.706: 238.8
    EXPECT_EQ(node->getOpacity(), 239);
    fade->update(0.5f);  // eased 1.088: 259.8, which must not wrap round to 4
    EXPECT_EQ(node->getOpacity(), 255);
    tint->update(0.3f);  // eased -0.080: -8.4
    EXPECT_EQ(node->getColor(), Color3B(0, 0, 0));
}

TEST_F(EasingTest, InvalidRatesAreRefusedAndReversesMirrorTheCurve) {
    farmtest::LogCapture log;
    EXPECT_EQ(EaseIn::create(MoveBy::create(1, {}), 0), nullptr);
    EXPECT_EQ(EaseOut::create(MoveBy::create(1, {}), -2), nullptr);
    EXPECT_EQ(EaseBackIn::create(nullptr), nullptr);
    EXPECT_EQ(log.count("EaseIn: rate"), 1u);
    EXPECT_EQ(log.count("EaseOut: rate"), 1u);
    EXPECT_EQ(log.count("is null"), 1u);

    // Played backwards, a back-in move is the back-out of the reverse move:
    // the node passes the same point at mirrored times.
    Node* forward = addNode();
    Node* backward = addNode({100, 0});
    auto* there = EaseBackIn::create(MoveBy::create(1, {100, 0}));
    ActionInterval* back = there->reverse();
    ASSERT_NE(back, nullptr);
    there->startWithTarget(forward);
    back->startWithTarget(backward);
    // Back-in at 0.3 gives about -0.080, so the forward node stands near x = -8. The reverse at
    // 0.7 gives about 1.080 of -100 from x = 100, which is the same point.
    there->update(0.3f);
    back->update(0.7f);
    EXPECT_NEAR(forward->getPositionX(), backward->getPositionX(), 1e-3f);

    auto* flight = bezier(MoveBy::create(1, {100, 0}), 0, 0, 0.5f, 1);
    auto* flightBack = flight->reverse();
    // Both nodes go back to their ends before the new actions start, since a relative move counts
    // from where its node stands at that moment.
    forward->setPosition(0, 0);
    backward->setPosition(100, 0);
    flight->startWithTarget(forward);
    flightBack->startWithTarget(backward);
    // The curve gives 0.056 at 0.2, so x is 5.6. The reverse has to give 1 - 0.056 = 0.944 at 0.8
    // to meet it there.
    flight->update(0.2f);
    flightBack->update(0.8f);
    EXPECT_NEAR(forward->getPositionX(), backward->getPositionX(), 1e-3f);

    // Eases with a rate give no reverse, even over a MoveBy, which can itself be reversed. Callers
    // have to check for null.
    EXPECT_EQ(EaseIn::create(MoveBy::create(1, {}), 2)->reverse(), nullptr);
    EXPECT_EQ(EaseInOut::create(MoveTo::create(1, {}), 2)->reverse(), nullptr);
}

}  // namespace
