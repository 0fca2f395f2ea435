#include <gtest/gtest.h>

#include "tests/engine/actions/action_fixture.h"

namespace {

using namespace eng;
using farmtest::Journal;
using farmtest::JournalNode;
using farmtest::RecordingAction;

class TimingTest : public farmtest::ActionTest {};

TEST_F(TimingTest, StartValuesAreReadAtTheFirstStepNotAtCreationOrRun) {
    Node* node = addNode({0, 0});
    auto* moveTo = MoveTo::create(0.5f, {100, 0});
    node->setPosition(40, 0);  // after creation
    node->runAction(moveTo);
    node->setPosition(50, 0);  // after the run, before the first step
    node->setScale(2.0f);
    node->setOpacity(0);
    node->setRotation(90);
    node->setColor(Color3B(0, 0, 0));
    node->runAction(ScaleTo::create(0.5f, 3.0f));
    node->runAction(FadeTo::create(0.5f, 200));
    node->runAction(RotateTo::create(0.5f, 180));
    node->runAction(TintTo::create(0.5f, 200, 100, 50));

    frame();  // first step: t = 0, nothing moves
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_EQ(node->getScale(), 2.0f);

    frames(15);  // halfway
    EXPECT_NEAR(node->getPositionX(), 75.0f, 1e-3f);
    EXPECT_NEAR(node->getScale(), 2.5f, 1e-5f);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_NEAR(node->getRotation(), 135.0f, 1e-3f);
    EXPECT_EQ(node->getColor(), Color3B(100, 50, 25));
}

TEST_F(TimingTest, ActionRunDuringAFrameFirstStepsInTheNextFrameWithElapsedZero) {
    Node* node = addNode();
    std::vector<float> fromAction;
    std::vector<float> fromUpdate;
    // Run from inside the action step itself and from a later per-frame step.
    node->runAction(
        CallFunc::create([&] { node->runAction(RecordingAction::create(0.1f, &fromAction)); }));
    auto* stepper = JournalNode::create("stepper", nullptr);
    scene->addChild(stepper);
    stepper->scheduleUpdate();
    stepper->onUpdate = [&](float) {
        stepper->onUpdate = nullptr;
        stepper->runAction(RecordingAction::create(0.1f, &fromUpdate));
    };

    frame();
    EXPECT_TRUE(fromAction.empty());
    EXPECT_TRUE(fromUpdate.empty());
    frame(0.05f);  // the first step ignores this frame's dt
    EXPECT_EQ(fromAction, std::vector<float>{0.0f});
    EXPECT_EQ(fromUpdate, std::vector<float>{0.0f});
    frame(0.05f);
    frame(0.05f);
    EXPECT_EQ(fromAction, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(fromUpdate, fromAction);
}

// Durations the game uses, stepped in frames of the length a test would
// choose: after the frame that starts it, the move must be on its target
// after exactly `frames` more frames, and not one frame earlier.
struct ExactEnd {
    float duration;
    float dt;
    int frames;
};

class MoveByExactEndTest : public TimingTest, public ::testing::WithParamInterface<ExactEnd> {};

TEST_P(MoveByExactEndTest, EndsExactlyOnTarget) {
    const ExactEnd c = GetParam();
    const Vec2 start(0.1f, 0.7f);
    const Vec2 delta(-12.5f, -120.5f);
    Node* node = addNode(start);
    auto* move = node->runAction(MoveBy::create(c.duration, delta));
    move->retain();
    frame(c.dt);
    frames(c.frames - 1, c.dt);
    EXPECT_FALSE(move->isDone());
    EXPECT_NE(node->getPosition(), start + delta);
    frame(c.dt);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node->getPosition(), start + delta);  // exactly, not nearly
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    move->release();
}

INSTANTIATE_TEST_SUITE_P(
    GameDurations, MoveByExactEndTest,
    ::testing::Values(ExactEnd{1.0f, 1.0f / 60, 60}, ExactEnd{0.8f, 1.0f / 60, 48},
                      ExactEnd{0.5f, 1.0f / 60, 30}, ExactEnd{1.5f, 1.0f / 60, 90},
                      ExactEnd{4.0f, 1.0f / 60, 240}, ExactEnd{0.1005f, 1.0f / 60, 7},
                      ExactEnd{0.1005f, 0.1005f, 1}, ExactEnd{0.3f, 0.1f, 3},
                      ExactEnd{0.167f, 0.167f, 1}));

TEST_F(TimingTest, SequenceMembersLandExactlyOnTheirBoundaries) {
    // The wobble: each frame lasts exactly one member, so each frame must
    // end with that member's angle, no rounding step short of or past it.
    const std::vector<std::pair<float, float>> wobble = {{0.167f, -15}, {0.333f, 13}, {0.333f, -8},
                                                         {0.333f, 5},   {0.333f, -2}, {0.333f, 2},
                                                         {0.167f, 0}};
    std::vector<FiniteTimeAction*> members;
    for (auto [duration, angle] : wobble) members.push_back(RotateTo::create(duration, angle));
    Node* node = addNode();
    node->runAction(Sequence::create(members));
    frame();
    for (auto [duration, angle] : wobble) {
        frame(duration);
        EXPECT_EQ(node->getRotation(), angle) << "after the member of " << duration << " s";
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Two moves of 0.1005 s: the first lands exactly after one frame of it.
    Node* mover = addNode({100, 100});
    mover->runAction(Sequence::create(MoveBy::create(0.1005f, {-12.5f, -120.5f}),
                                      MoveBy::create(0.1005f, {-30.0f, -291.0f})));
    frame();
    frame(0.1005f);
    EXPECT_EQ(mover->getPosition(), Vec2(100, 100) + Vec2(-12.5f, -120.5f));
    frame(0.1005f);
    EXPECT_EQ(mover->getPosition(), Vec2(100, 100) + Vec2(-12.5f, -120.5f) + Vec2(-30, -291));
}

TEST_F(TimingTest, ZeroDelayThenCallFiresInTheNextFrameNotTheCurrentOne) {
    // Run from inside a frame, as a scene does when its entry has finished.
    auto* host = JournalNode::create("host", nullptr);
    scene->addChild(host);
    host->scheduleUpdate();
    host->onUpdate = [&](float) {
        host->onUpdate = nullptr;
        host->runAction(Sequence::create(DelayTime::create(0), note("init")));
    };
    frame();
    EXPECT_TRUE(journal.empty());
    frame();
    EXPECT_EQ(journal, Journal{"init"});
    EXPECT_EQ(host->getNumberOfRunningActions(), 0u);  // the whole sequence ended in that step
    frame();
    EXPECT_EQ(journal, Journal{"init"});
}

TEST_F(TimingTest, ActionsOnANodeNotRunningWaitPausedAndStartWhenItEnters) {
    Node* node = Node::create();
    RefHold hold(node);  // outside the scene, nothing else keeps it over frames
    node->runAction(MoveBy::create(0.5f, {60, 0}));
    frames(10);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    node->setPosition(10, 0);  // start values are read when it really starts
    scene->addChild(node);
    frame();
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(70, 0));

    // An explicit pause holds the progress; resume goes on from there.
    node->runAction(MoveBy::create(0.5f, {60, 0}));
    frames(16);  // start + 0.25 s
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    node->resume();
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(130, 0));
}

TEST_F(TimingTest, CleanUpRemovesActionsAndRemovalWithoutCleanUpKeepsThemPaused) {
    Node* kept = addNode();
    Node* cleaned = addNode();
    kept->retain();
    cleaned->retain();
    kept->runAction(MoveBy::create(0.5f, {60, 0}));
    cleaned->runAction(MoveBy::create(0.5f, {60, 0}));
    frames(16);

    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    frames(30);
    EXPECT_NEAR(kept->getPositionX(), 30.0f, 1e-3f);

    scene->addChild(kept);
    scene->addChild(cleaned);
    frames(15);
    EXPECT_EQ(kept->getPosition(), Vec2(60, 0));
    EXPECT_NEAR(cleaned->getPositionX(), 30.0f, 1e-3f);
    kept->release();
    cleaned->release();
}

TEST_F(TimingTest, ActionsOnTheRunningSceneEndWhenItIsReplaced) {
    scene->runAction(Sequence::create(DelayTime::create(1), note("late")));
    frame();
    director()->replaceScene(Scene::create());
    frames(70);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(running(), 0u);
}

}  // namespace
