/*
 * Checks what jumps, Béziers, zero-length actions, instants and a custom action do to a node. Path
 * shapes are sampled by starting an action by hand and applying a single progress value. Behaviour
 * that depends on stepping, such as order within a sequence and removal at the end, goes through
 * runAction() and simulated frames instead.
 */
#include <gtest/gtest.h>

#include "tests/engine/actions/action_fixture.h"

namespace {

using namespace eng;
using farmtest::Journal;

class IntervalActionsTest : public farmtest::ActionTest {
protected:
    // Applies one progress value straight away, as a container would.
    static void applyAt(ActionInterval* action, Node* node, float t) {
        // Starting comes first because the path is laid from the node's position at that moment.
        action->startWithTarget(node);
        action->update(t);
    }
};

// The height above the straight line is 40 × 4 × f × (1 - f), where f is the progress within the
// current hop. With two jumps, t = 0.25 is f = 0.5 and gives the full 40, while t = 0.5 begins the
// second hop at f = 0.
TEST_F(IntervalActionsTest, JumpToHopsAboveTheLineAndLandsOnIt) {
    struct Case {
        int jumps;
        float t;
        Vec2 expected;
    };
    // From (0, 0) to (100, 50), hops of height 40.
    const Case cases[] = {
        {1, 0.5f, {50, 25 + 40}},      // the top of the only hop
        {1, 0.25f, {25, 12.5f + 30}},  // 40 × 4 × 0.25 × 0.75
        {2, 0.5f, {50, 25}},           // between two hops: on the line
        {2, 0.25f, {25, 12.5f + 40}},  // the top of the first of two
        {3, 1.0f, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at t = " << c.t);
        // A new node for each case makes every jump start from (0, 0).
        Node* node = addNode();
        applyAt(JumpTo::create(1, {100, 50}, 40, c.jumps), node, c.t);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-4f);
    }
    Node* node = addNode({10, 10});
    applyAt(JumpBy::create(1, {100, 50}, 40, 1), node, 0.5f);
    // The relative jump adds to the start: x = 10 + 50, y = 10 + 25 + 40.
    EXPECT_EQ(node->getPosition(), Vec2(60, 75));
}

TEST_F(IntervalActionsTest, BezierToFollowsTheCubicFromTheStartPosition) {
    // A reward flight: c1 = the start, c2 = (target x, start y).
    Node* node = addNode({10, 20});
    // The points are first control, second control and end; the node's own position is the fourth.
    // At t = 0.5 the weights are 1, 3, 3 and 1 eighths, so x = (10 + 30 + 600 + 200) / 8 = 105.
    auto* flight = BezierTo::create(1.5f, {{10, 20}, {200, 20}, {200, 100}});
    applyAt(flight, node, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 105.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-4f);
    flight->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(200, 100));

    Node* relative = addNode({10, 20});
    // The same curve given as offsets from the start position: 190 is 200 - 10 and 80 is 100 - 20.
    applyAt(BezierBy::create(1.5f, {{0, 0}, {190, 0}, {190, 80}}), relative, 0.5f);
    EXPECT_NEAR(relative->getPositionX(), 105.0f, 1e-4f);
    EXPECT_NEAR(relative->getPositionY(), 30.0f, 1e-4f);
}

TEST_F(IntervalActionsTest, ZeroDurationsApplyTheirEndInTheFirstStep) {
    Node* node = addNode({1, 1});
    node->runAction(MoveTo::create(0, {40, 30}));
    node->runAction(ScaleTo::create(0, 0.5f, 2.0f));
    // One frame is enough: there is no separate step at progress 0, and the finished actions are
    // removed in that same frame.
    frame();
    EXPECT_EQ(node->getPosition(), Vec2(40, 30));
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 2.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalActionsTest, InstantsChangeTheNodeInOrder) {
    Node* node = addNode();
    std::vector<bool> visible;
    auto seeVisible = CallFuncN::create([&](Node* target) {
        EXPECT_EQ(target, node);
        visible.push_back(target->isVisible());
    });
    // Each place in the sequence gets its own action object, hence the clones. The reverse of Show
    // hides and the reverse of a toggle toggles again, so the node goes hidden, shown, hidden,
    // hidden, shown.
    node->runAction(Sequence::create(
        {Hide::create(), seeVisible, Show::create(), seeVisible->clone(),
         ToggleVisibility::create(), seeVisible->clone(), Show::create()->reverse(),
         ToggleVisibility::create()->reverse(), seeVisible->clone(), Place::create({7, 8})}));
    frame();
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

// A custom instant action as the game writes them: it overrides update(1)
// only.
class CountingInstant : public ActionInstant {
public:
    static CountingInstant* create(int* count) {
        auto* action = createAutoreleased<CountingInstant>();
        action->_count = count;
        return action;
    }
    bool init() { return true; }
    // A copy shares the counter, so runs of the original and of its clones add up in one int.
    CountingInstant* clone() const override { return create(_count); }
    void update(float t) override {
        EXPECT_EQ(t, 1.0f);
        ++*_count;
    }

private:
    // Not owned; the counter has to outlive the action.
    int* _count = nullptr;
};

TEST_F(IntervalActionsTest, CustomActionsWorkAloneAndInsideContainers) {
    int calls = 0;
    std::vector<float> seen;
    Node* node = addNode();
    node->runAction(CountingInstant::create(&calls));
    node->runAction(Sequence::create(farmtest::RecordingAction::create(0.1f, &seen),
                                     CountingInstant::create(&calls)));
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the lone instant is done and gone
    // Two frames of 0.05 s finish the 0.1 s action, and the instant behind it fires in the same
    // frame that records 1.0.
    frame(0.05f);
    frame(0.05f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(running(), 0u);
}

}  // namespace
