/*
 * Checks how actions are found, counted and stopped by tag. Tags belong to the node an action runs
 * on, so the same number on two nodes never mixes, and several actions of one node may share it.
 */
#include <gtest/gtest.h>

#include "tests/engine/actions/action_fixture.h"

namespace {

using namespace eng;

class TagsTest : public farmtest::ActionTest {
protected:
    // Hands the action back so that it can be tagged inside a runAction() call.
    static Action* tagged(Action* action, int tag) {
        action->setTag(tag);
        return action;
    }
};

TEST_F(TagsTest, TagsArePerNodeAndStopByTagStopsOnlyTheFirst) {
    Node* a = addNode();
    Node* b = addNode();
    // The returned pointers tell later which of the two actions with tag 99 a lookup found.
    Action* first = a->runAction(tagged(MoveBy::create(1, {10, 0}), 99));
    Action* second = a->runAction(tagged(RotateBy::create(1, 90), 99));
    a->runAction(tagged(ScaleTo::create(1, 2), 1));
    b->runAction(tagged(MoveBy::create(1, {10, 0}), 99));

    // Found and counted before their first step, per node.
    EXPECT_EQ(a->getActionByTag(99), first);
    EXPECT_EQ(a->getNumberOfRunningActionsByTag(99), 2u);
    EXPECT_EQ(b->getNumberOfRunningActionsByTag(99), 1u);
    EXPECT_EQ(a->getActionByTag(7), nullptr);

    // Steps at progress 0 only, so the move stopped next has not yet shifted the node.
    frame();
    a->stopActionByTag(99);
    EXPECT_EQ(a->getActionByTag(99), second);
    EXPECT_EQ(a->getNumberOfRunningActionsByTag(99), 1u);
    EXPECT_EQ(b->getNumberOfRunningActionsByTag(99), 1u);
    // Half of the 1 s duration: 45 of 90 degrees, 5 of 10 units.
    frames(30);
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));  // the stopped move stays where it was
    EXPECT_NEAR(a->getRotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(b->getPositionX(), 5.0f, 1e-3f);

    a->stopAllActionsByTag(1);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
}

TEST_F(TagsTest, AFinishedActionIsNoLongerFoundByItsTag) {
    // The "once" pattern: start an effect only while no action of its tag runs.
    Node* node = addNode();
    int started = 0;
    auto popIn = [&] {
        if (node->getActionByTag(108)) return;
        ++started;
        node->runAction(tagged(ScaleTo::create(0.15f, 1.3f), 108));
    };
    popIn();
    frame();
    // Five of the nine frames that 0.15 s takes, so the second popIn() finds the tag and starts
    // nothing. Four more frames finish the action and free the tag for the third.
    frames(5);
    popIn();
    Action* running = node->getActionByTag(108);
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->isDone());
    frames(4);
    EXPECT_EQ(node->getActionByTag(108), nullptr);
    popIn();
    EXPECT_EQ(started, 2);
}

}  // namespace
