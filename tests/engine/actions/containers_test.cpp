#include <gtest/gtest.h>

#include "tests/engine/actions/action_fixture.h"

namespace {

using namespace eng;
using farmtest::Journal;

class ContainersTest : public farmtest::ActionTest {
protected:
    // A call that notes its name with the node's position at that moment.
    CallFunc* noteAt(const std::string& name, Node* node) {
        return CallFunc::create([this, name, node] {
            journal.push_back(name + "@" + std::to_string(static_cast<int>(node->getPositionX())) +
                              "," + std::to_string(static_cast<int>(node->getPositionY())));
        });
    }
};

TEST_F(ContainersTest, OneBigStepCrossesMembersAndRunsTheInstantsBetweenInOrder) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), noteAt("a", node),
                                     DelayTime::create(0.1f), noteAt("b", node),
                                     MoveBy::create(0.2f, {0, 20}), noteAt("c", node)));
    frame();
    frame(0.25f);  // through the first move and the delay, a quarter into the second move
    EXPECT_EQ(journal, (Journal{"a@10,0", "b@10,0"}));
    EXPECT_NEAR(node->getPositionY(), 5.0f, 1e-4f);
    frame(1.0f);  // far past the end
    EXPECT_EQ(journal, (Journal{"a@10,0", "b@10,0", "c@10,20"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(running(), 0u);
}

TEST_F(ContainersTest, LaterMembersReadTheirStartWhenTheyBeginAndListFormsAgree) {
    Node* node = addNode({5, 5});
    // The second move starts where the first ended, not where the node was
    // when the sequence was made.
    std::vector<FiniteTimeAction*> list{MoveBy::create(0.1f, {10, 0}), MoveTo::create(0.1f, {0, 0}),
                                        MoveBy::create(0.1f, {0, 7})};
    node->runAction(Sequence::create(list));
    Node* other = addNode({5, 5});
    other->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveTo::create(0.1f, {0, 0}),
                                       MoveBy::create(0.1f, {0, 7})}));
    frame();
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 7.5f, 1e-4f);  // halfway from 15 back to 0
    frame(0.15f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 7));
    EXPECT_EQ(other->getPosition(), node->getPosition());
}

TEST_F(ContainersTest, NullMembersAreRefusedWithALog) {
    farmtest::LogCapture log;
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(log.count("null"), 4u);

    // An empty sequence is no error: it ends in its first step.
    Node* node = addNode();
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    frame();
    EXPECT_EQ(running(), 0u);
}

TEST_F(ContainersTest, SpawnLastsAsLongAsItsLongestMemberAndShorterOnesHold) {
    Node* node = addNode();
    auto* spawn = Spawn::create(MoveBy::create(0.5f, {100, 0}), ScaleTo::create(0.25f, 2.0f),
                                note("instant"));
    EXPECT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    frame();
    EXPECT_EQ(journal, Journal{"instant"});
    frame(0.3f);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    node->setScale(1.5f);  // a finished member no longer touches the node
    frame(0.2f);
    EXPECT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(journal, Journal{"instant"});
    EXPECT_EQ(running(), 0u);
}

TEST_F(ContainersTest, RepeatRunsItsRoundsInARowCarryingTimeAcrossThem) {
    Node* node = addNode();
    auto* repeat = Repeat::create(MoveBy::create(0.1f, {10, 0}), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.3f);
    node->runAction(repeat);
    node->runAction(Repeat::create(note("tick"), 3));
    frame();
    EXPECT_EQ(journal, (Journal{"tick", "tick", "tick"}));  // instants: every round at once
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
    frame(0.05f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ContainersTest, RepeatForeverIsNeverDoneAndKeepsItsPace) {
    Node* spinner = addNode();
    auto* spin = RepeatForever::create(RotateBy::create(1.0f, 180));
    spinner->runAction(spin);
    Node* ticker = addNode();
    int ticks = 0;
    ticker->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
    frame();
    frames(600);  // 10 s of frames that do not divide the 0.1 s period
    EXPECT_FALSE(spin->isDone());
    EXPECT_EQ(ticks, 100);
    EXPECT_NEAR(spinner->getRotation(), 1800.0f, 0.05f);
    frame(2.5f);  // a long frame runs several rounds
    EXPECT_EQ(ticks, 125);
    EXPECT_NEAR(spinner->getRotation(), 2250.0f, 0.05f);
    EXPECT_EQ(running(), 2u);

    // An instant round runs once per frame, not endlessly within one.
    ticker->stopAllActions();
    ticker->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++ticks; }))));
    ticks = 0;
    frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ContainersTest, ReverseRunsBackwardsAndIsNullWhereThereIsNone) {
    // The bob: a move and its reverse, forever, comes back exactly.
    Node* arrow = addNode({3, 4});
    auto* up = MoveBy::create(0.8f, {0, 20});
    arrow->runAction(RepeatForever::create(Sequence::create(up, up->reverse())));
    frame();
    frames(48);
    EXPECT_EQ(arrow->getPosition(), Vec2(3, 24));
    frames(48);
    EXPECT_EQ(arrow->getPosition(), Vec2(3, 4));

    // Relative actions each undo themselves, and a bezier goes back along
    // the same curve.
    Node* node = addNode({10, 10});
    node->setScale(2.0f);
    auto* there = Spawn::create(JumpBy::create(0.2f, {30, -10}, 15, 2), RotateBy::create(0.2f, 45),
                                ScaleBy::create(0.1f, 4));
    node->runAction(Sequence::create(there, there->reverse()));
    Node* curve = addNode({10, 10});
    auto* arc = BezierBy::create(0.2f, {{5, 40}, {20, 40}, {25, 0}});
    curve->runAction(Sequence::create(arc, arc->reverse()));
    frame();
    frame(0.3f);  // halfway back: the shorter scale has not started back yet
    EXPECT_EQ(node->getScale(), 8.0f);
    EXPECT_NEAR(curve->getPositionX(), 10 + 12.5f, 1e-4f);  // the curve's own midpoint
    EXPECT_NEAR(curve->getPositionY(), 10 + 30.0f, 1e-4f);
    frame(0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(curve->getPosition(), Vec2(10, 10));

    // Calls of a reversed sequence come in reverse order.
    node->runAction(Sequence::create(note("a"), DelayTime::create(0.1f), note("b"))->reverse());
    frame();
    frame(0.1f);
    EXPECT_EQ(journal, (Journal{"b", "a"}));

    EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}))->reverse(), nullptr);
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
}

TEST_F(ContainersTest, ClonesAreIndependentAndUnstarted) {
    Node* first = addNode();
    Node* second = addNode({100, 0});
    auto* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), note("done"));
    first->runAction(original);
    frame();
    frames(15);
    // A copy made mid-run starts from its own beginning on its own node.
    second->runAction(original->clone());
    frame();
    EXPECT_EQ(second->getPosition(), Vec2(100, 0));
    frames(14);
    EXPECT_EQ(first->getPosition(), Vec2(10, 0));
    EXPECT_EQ(journal, Journal{"done"});
    EXPECT_NEAR(second->getPositionX(), 100 + 10 * 14 / 30.0f, 1e-3f);
    frames(16);
    EXPECT_EQ(second->getPosition(), Vec2(110, 0));
    EXPECT_EQ(journal, (Journal{"done", "done"}));

    // One finished move run again starts over from where the node is.
    auto* move = MoveBy::create(0.5f, {0, 5});
    move->retain();
    first->runAction(move);
    frames(31);
    first->runAction(move);
    frames(31);
    EXPECT_EQ(first->getPosition(), Vec2(10, 10));
    move->release();
}

}  // namespace
