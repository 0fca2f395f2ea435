/*
 * Covers what the dispatcher remembers between events: which listeners are registered, which of
 * them claimed a finger, and whether it is enabled. Claims must go when the finger ends, even
 * while disabled, and when the listeners are removed, because finger ids are reused. Listeners
 * bound to a node follow it: they are silent while it is paused or off stage, and unregistered
 * when it is destroyed. Unusable registrations are turned away with a log line.
 */
#include <gtest/gtest.h>

#include "engine/events/event_listener_keyboard.h"
#include "tests/engine/events/events_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using farmtest::Journal;
using DispatcherStateTest = farmtest::EventsTest;

TEST_F(DispatcherStateTest, DisabledDispatcherDeliversNothingAndForgetsClaimsOfFingersThatEnd) {
    auto* holder = recorder("holder");
    dispatcher()->addEventListenerWithFixedPriority(holder, 1);
    int keys = 0;
    auto* keyboard = eng::EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](eng::EventKeyboard::KeyCode, eng::Event*) { ++keys; };
    dispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
    int customs = 0;
    dispatcher()->addCustomEventListener("ping", [&](eng::EventCustom*) { ++customs; });

    dispatcher()->touchBegan(0, eng::Vec2(1, 1));  // holder claims finger id 0
    dispatcher()->setEnabled(false);
    dispatcher()->touchMoved(0, eng::Vec2(2, 2));
    // This end is not delivered, yet it must free id 0 and drop holder's claim on it.
    dispatcher()->touchEnded(0, eng::Vec2(2, 2));
    dispatcher()->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(journal, (Journal{"holder:began"}));
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(customs, 0);

    // The next finger reuses id 0; holder declines it and must hear nothing.
    dispatcher()->setEnabled(true);
    // A leftover claim would show up as holder:moved and holder:ended during the tap below.
    holder->onTouchBegan = [&](eng::Touch* touch, eng::Event*) {
        EXPECT_EQ(touch->getID(), 0);
        journal.push_back("holder:declined");
        return false;
    };
    journal.clear();
    tap();
    EXPECT_EQ(journal, (Journal{"holder:declined"}));
}

TEST_F(DispatcherStateTest, RemoveAllEventListenersForgetsClaims) {
    auto* holder = recorder("holder");
    dispatcher()->addEventListenerWithFixedPriority(holder, 1);
    dispatcher()->touchBegan(0, eng::Vec2(1, 1));
    dispatcher()->removeAllEventListeners();
    // The same listener object comes back, but its old claim on finger 0 must not. It is still
    // alive here because no frame has drained the pool since it was created.
    dispatcher()->addEventListenerWithFixedPriority(holder, 1);
    dispatcher()->touchMoved(0, eng::Vec2(2, 2));
    dispatcher()->touchEnded(0, eng::Vec2(2, 2));
    EXPECT_EQ(journal, (Journal{"holder:began"}));
}

// Six taps, three delivered: after the node joins the scene, after resume, and after it is added
// again.
TEST_F(DispatcherStateTest, SceneGraphListenerWaitsWhileItsNodeIsInactive) {
    eng::Node* node = eng::Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("node"), node);
    tap();  // not running yet
    scene->addChild(node);
    tap();
    node->pause();
    tap();
    node->resume();
    tap();
    // The extra reference keeps the node alive while it has no parent; the scene holds it again
    // before the release.
    node->retain();
    node->removeFromParentAndCleanup(false);  // leaves the stage, keeps its listener
    tap();
    scene->addChild(node);
    node->release();
    tap();
    EXPECT_EQ(phase("began"), (Journal{"node", "node", "node"}));
}

TEST_F(DispatcherStateTest, APausedClaimerMissesTheRestOfItsTouch) {
    eng::Node* node = child(scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("node"), node);
    dispatcher()->touchBegan(0, eng::Vec2(1, 1));
    // A claim does not override the pause: the node's state counts for ended as well as for began.
    node->pause();
    dispatcher()->touchEnded(0, eng::Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"node:began"}));
}

TEST_F(DispatcherStateTest, ANodesListenersOfBothKindsGoWithItOrOnRequest) {
    eng::Node* parent = child(scene);
    eng::Node* kid = child(parent);
    auto* parentOwn = recorder("parentOwn");
    auto* parentFixed = recorder("parentFixed");
    auto* kidOwn = recorder("kidOwn");
    auto* unrelated = recorder("unrelated");
    dispatcher()->addEventListenerWithSceneGraphPriority(parentOwn, parent);
    // The last argument ties a fixed-priority listener to a node, so that it is removed along with
    // the node's other listeners.
    dispatcher()->addEventListenerWithFixedPriority(parentFixed, 3, parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(kidOwn, kid);
    dispatcher()->addEventListenerWithFixedPriority(unrelated, 4);

    dispatcher()->removeEventListenersForTarget(parent);
    EXPECT_FALSE(parentOwn->isRegistered());
    EXPECT_FALSE(parentFixed->isRegistered());
    // Without the second argument only the node itself is cleared, not its children.
    EXPECT_TRUE(kidOwn->isRegistered());

    // parentFixed now belongs to kid, so the recursive removal has to reach it one level below
    // parent.
    dispatcher()->addEventListenerWithFixedPriority(parentFixed, 3, kid);
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(kidOwn->isRegistered());
    EXPECT_FALSE(parentFixed->isRegistered());

    // Destruction takes a node's listeners, fixed ones too, so that no
    // callback reaches a freed node.
    eng::Node* doomed = child(scene);
    auto* doomedOwn = recorder("doomedOwn");
    auto* doomedFixed = recorder("doomedFixed");
    // The holds keep both listener objects readable after the dispatcher lets go, so isRegistered
    // can still be asked.
    eng::RefHold keepOwn(doomedOwn), keepFixed(doomedFixed);
    dispatcher()->addEventListenerWithSceneGraphPriority(doomedOwn, doomed);
    dispatcher()->addEventListenerWithFixedPriority(doomedFixed, 1, doomed);
    doomed->removeFromParent();
    // The frame drains the pool's reference, the last one to doomed.
    frame();
    EXPECT_FALSE(doomedOwn->isRegistered());
    EXPECT_FALSE(doomedFixed->isRegistered());

    tap();
    EXPECT_EQ(phase("began"), (Journal{"unrelated"}));
}

TEST_F(DispatcherStateTest, UnusableRegistrationsAreRefusedWithALog) {
    farmtest::LogCapture log;
    auto* noBegan = eng::EventListenerTouchOneByOne::create();
    // An ended callback is no use on its own: a touch has to be claimed in began first.
    noBegan->onTouchEnded = [&](eng::Touch*, eng::Event*) { journal.push_back("noBegan"); };
    dispatcher()->addEventListenerWithFixedPriority(noBegan, 1);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    auto* twice = recorder("twice");
    dispatcher()->addEventListenerWithFixedPriority(twice, 1);
    // The first registration stands and the second is refused, so twice hears one began per tap.
    dispatcher()->addEventListenerWithSceneGraphPriority(twice, scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("nodeless"), nullptr);
    EXPECT_EQ(dispatcher()->addCustomEventListener("x", nullptr), nullptr);

    tap();
    EXPECT_FALSE(noBegan->isRegistered());
    EXPECT_EQ(phase("began"), (Journal{"twice"}));
    // One line each for the missing began callback, the null listener, the second registration,
    // the null node and the null custom callback.
    EXPECT_EQ(log.count("EventDispatcher:"), 5u);
}

}  // namespace
