/*
 * Changes the listener set and the node tree from inside touch callbacks, then compares the
 * journal with what should still have been delivered. A removed listener is skipped at once, even
 * within the running event, while an added one waits for the next event. A node freed by its own
 * callback has to survive until that callback returns.
 */
#include <gtest/gtest.h>

#include "tests/engine/events/events_fixture.h"

namespace {

using farmtest::Journal;
using ChangesDuringDispatchTest = farmtest::EventsTest;

// Notes its destruction, so a test can tell whether a callback ran on a live
// node.
class ProbeNode : public eng::Node {
public:
    // The destructor writes through this pointer, so the flag must outlive the node.
    static ProbeNode* create(bool* destroyed) {
        auto* node = eng::createAutoreleased<ProbeNode>();
        node->_destroyed = destroyed;
        return node;
    }
    ~ProbeNode() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

TEST_F(ChangesDuringDispatchTest, ARemovedListenerGetsNothingMoreNotEvenTheRestOfItsTouch) {
    auto* remover = recorder("remover");
    auto* early = recorder("early");
    auto* late = recorder("late");
    auto* self = recorder("self");
    dispatcher()->addEventListenerWithFixedPriority(remover, -1);
    dispatcher()->addEventListenerWithFixedPriority(early, 1);
    dispatcher()->addEventListenerWithFixedPriority(self, 2);
    dispatcher()->addEventListenerWithFixedPriority(late, 3);
    // early has claimed the touch and stands after remover, so the removal must take effect within
    // the moved pass already under way.
    remover->onTouchMoved = [&](eng::Touch*, eng::Event*) {
        journal.push_back("remover:moved");
        dispatcher()->removeEventListener(early);
    };
    // The recorder's callback is copied out first, because the assignment below replaces it.
    auto selfBegan = self->onTouchBegan;
    self->onTouchBegan = [&, selfBegan](eng::Touch* t, eng::Event* e) {
        selfBegan(t, e);
        // self has noted its began, but returning true must not bring it moved or ended. late has
        // not been reached yet and hears nothing at all.
        dispatcher()->removeEventListener(self);
        dispatcher()->removeEventListener(late);
        return true;
    };
    frame();  // the dispatcher holds the only references now

    tap();
    EXPECT_EQ(phase("began"), (Journal{"remover", "early", "self"}));
    EXPECT_EQ(phase("moved"), (Journal{"remover"}));
    EXPECT_EQ(phase("ended"), (Journal{"remover"}));
}

TEST_F(ChangesDuringDispatchTest, ANodeFreedInsideItsOwnBeganStaysAliveUntilTheCallReturns) {
    bool destroyed = false;
    ProbeNode* layer = ProbeNode::create(&destroyed);
    scene->addChild(layer);
    frame();  // the pool lets go: the scene's reference is the last one
    auto* own = recorder("own");
    auto* sibling = recorder("sibling");
    bool aliveAfterRemoval = false;
    own->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        journal.push_back("own:began");
        layer->removeFromParent();
        // The scene's reference is gone by now, so a flag that is still false shows that the node
        // is being held for the length of the call.
        aliveAfterRemoval = !destroyed;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(own, layer);
    // Registered second on the same node: served after own, and gone with it.
    dispatcher()->addEventListenerWithSceneGraphPriority(sibling, layer);
    // Not tied to the layer, so it still gets the whole touch.
    dispatcher()->addEventListenerWithFixedPriority(recorder("map"), 1);

    tap();
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(phase("began"), (Journal{"own", "map"}));
    EXPECT_EQ(phase("ended"), (Journal{"map"}));
}

TEST_F(ChangesDuringDispatchTest, ReplacingTheWholeSceneInsideACallbackIsSafe) {
    eng::Node* popup = child(scene);
    auto* closer = recorder("closer");
    closer->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        journal.push_back("closer:began");
        // backdrop sits on the scene behind popup and would be served next; the reset takes its
        // listener along. closer claims the touch but gets no moved or ended either, so the
        // journal stops after one line.
        director()->reset();  // the scene and everything in it go now
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(closer, popup);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("backdrop"), scene);
    tap();
    EXPECT_EQ(journal, (Journal{"closer:began"}));
}

TEST_F(ChangesDuringDispatchTest, AListenerAddedDuringADispatchTakesPartFromTheNextEvent) {
    auto* added = recorder("added");
    auto* adder = recorder("adder");
    auto adderBegan = adder->onTouchBegan;
    adder->onTouchBegan = [&, adderBegan](eng::Touch* t, eng::Event* e) {
        adderBegan(t, e);
        // The second tap runs this callback again, and the check keeps added from being registered
        // twice.
        if (!added->isRegistered()) dispatcher()->addEventListenerWithFixedPriority(added, 1);
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(adder, -1);

    tap();
    // added did not take part in this began, so it has no claim and the rest of the touch passes
    // it by as well.
    EXPECT_EQ(journal, (Journal{"adder:began", "adder:moved", "adder:ended"}));
    journal.clear();
    tap();
    EXPECT_EQ(phase("began"), (Journal{"adder", "added"}));
    EXPECT_EQ(phase("ended"), (Journal{"adder", "added"}));
}

}  // namespace
