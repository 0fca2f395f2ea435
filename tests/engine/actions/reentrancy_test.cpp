/*
 * Checks that a callback may change the very actions, node or scene it is being run from. Each
 * test puts such a call inside a container, steps frames past it, and then looks at the shared
 * journal for notes that should not have been written. Counts of running actions show whether
 * anything was left behind, and a destruction flag shows whether the node really went.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/actions/action_fixture.h"

namespace {

using namespace eng;
using farmtest::Journal;

// A node that says when it is destroyed, to prove the last reference went.
class MortalNode : public Node {
public:
    static MortalNode* create(bool* destroyed) {
        auto* node = createAutoreleased<MortalNode>();
        node->_destroyed = destroyed;
        return node;
    }
    // Writes through the pointer given to create(), so the flag has to outlive the node.
    ~MortalNode() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

class ReentrancyTest : public farmtest::ActionTest {};

// Each container wraps a call that stops every action of its node; nothing
// after that call may run, now or in later frames.
struct StopCase {
    const char* name;
    // Receives finished calls rather than making them, because the stop call needs the node that
    // exists only inside the loop.
    std::function<Action*(CallFunc* stop, CallFunc* after)> build;
};

TEST_F(ReentrancyTest, StoppingAllActionsFromInsideACallEndsEveryKindOfContainer) {
    const std::vector<StopCase> cases = {
        {"sequence",
         [](CallFunc* stop, CallFunc* after) {
             return Sequence::create(stop, after, MoveBy::create(1, {5, 0}));
         }},
        {"sequence after a move",
         [](CallFunc* stop, CallFunc* after) {
             return Sequence::create(MoveBy::create(0.1f, {5, 0}), stop, after);
         }},
        {"spawn", [](CallFunc* stop, CallFunc* after) { return Spawn::create(stop, after); }},
        {"repeat",
         [](CallFunc* stop, CallFunc* after) {
             return Repeat::create(Sequence::create(stop, after), 3);
         }},
        {"repeat forever",
         [](CallFunc* stop, CallFunc* after) {
             // The 0.2 s frame below is longer than one round of this loop, so a container that
             // carried on after the stop would note "stop" a second time.
             return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), stop, after));
         }},
        {"eased sequence",
         [](CallFunc* stop, CallFunc* after) {
             return EaseIn::create(Sequence::create(MoveBy::create(0.1f, {5, 0}), stop, after), 2);
         }},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Node* node = addNode();
        // The node is captured by reference and lives for one pass of the loop, so the frames that
        // fire this call have to run within the same pass.
        auto* stop = CallFunc::create([&] {
            journal.push_back("stop");
            node->stopAllActions();
        });
        node->runAction(c.build(stop, note("after")));
        // Runs beside the container to show that other actions of the node end too. When both are
        // due in the 0.2 s frame, the container was added first, so its stop has to keep this note
        // from being written.
        node->runAction(Sequence::create(DelayTime::create(0.05f), note("sibling")));
        frame();
        frame(0.2f);
        frames(10);
        EXPECT_EQ(journal, Journal{"stop"});
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Either the move never started, or it had finished before the stop; it must not be left
        // half way.
        EXPECT_TRUE(node->getPosition() == Vec2() || node->getPosition() == Vec2(5, 0));
    }
}

TEST_F(ReentrancyTest, ACallMayStopEverythingAndRunNewActionsOnItsNode) {
    Node* node = addNode();
    // The call ends the sequence it belongs to and then adds an action to the same node. The new
    // move must survive the stop and wait for the next frame to begin.
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->runAction(MoveBy::create(0.1f, {10, 0}));
                                     }),
                                     note("after")));
    frame();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();  // the new move's first step
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // Six frames of 1/60 s cover the 0.1 s move.
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(ReentrancyTest, ACallMayRemoveItsNodeAndDropTheLastReference) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    scene->addChild(node);
    node->retain();  // the test's own reference, dropped inside the call
    frame();         // the autorelease pool has let go: scene and test own it
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->removeFromParent();
                                         // Has to be the last use of the node: with the scene's
                                         // reference gone, this one may be all that keeps it
                                         // alive. From here on the test looks only at the flag,
                                         // the journal and the running count.
                                         node->release();
                                     }),
                                     note("after"), MoveBy::create(1, {1, 1})));
    node->runAction(MoveBy::create(1, {1, 1}));  // a later action of the same node
    frame();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(running(), 0u);
    // Further steps, in case something still refers to the destroyed node.
    frames(3);
}

TEST_F(ReentrancyTest, RemoveSelfRemovesTheNodeWithCleanUp) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    scene->addChild(node);
    Node* child = Node::create();
    node->addChild(child);
    // Lasts 1 s, far longer than the frames stepped here, so it cannot have ended by itself when
    // the count is checked.
    child->runAction(MoveBy::create(1, {1, 0}));
    node->runAction(
        Sequence::create(MoveBy::create(0.1f, {0, 10}), RemoveSelf::create(), note("after")));
    // The first frame starts the move and six more complete it; RemoveSelf then acts in that last
    // frame.
    frame();
    frames(6);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(running(), 0u);  // the child's actions went with the clean-up
}

TEST_F(ReentrancyTest, ACallMayReplaceTheSceneItRunsIn) {
    Node* node = addNode();
    Scene* next = Scene::create();
    // The call only asks for the switch. The step in progress goes on, so the note right behind it
    // is still written, but the old scene's actions are gone before the 0.1 s delay can end.
    node->runAction(Sequence::create(CallFunc::create([&] { director()->replaceScene(next); }),
                                     note("same step"), DelayTime::create(0.1f), note("too late")));
    frame();
    EXPECT_EQ(director()->getRunningScene(), next);
    frames(10);
    EXPECT_EQ(journal, Journal{"same step"});
    EXPECT_EQ(running(), 0u);
}

}  // namespace
