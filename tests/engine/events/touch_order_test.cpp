/*
 * Pins the order in which listeners see a began: negative fixed priorities, then node listeners
 * from front to back, then fixed priorities from 0 up. A listener that both claims and swallows
 * ends the round, and moved and ended go to the claimers alone. Changes to the tree or to a
 * priority show in the next tap, which the later tests check by tapping again after an edit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/events/events_fixture.h"

namespace {

using farmtest::Journal;
using TouchOrderTest = farmtest::EventsTest;

// One listener in each band, registered out of order: fixed -1, a scene-graph
// parent and its child drawn above it, fixed 0, fixed 1 and 2.
class TouchBandsTest : public farmtest::EventsTest {
protected:
    // Adds a new pair of nodes on each call, so a caller that repeats it must first remove the
    // earlier listeners. A name may be both swallower and decliner; it then declines, which leaves
    // its swallowing without effect.
    void registerBands(const std::string& swallower, const std::vector<std::string>& decliners) {
        auto make = [&](const std::string& name) {
            bool claims = std::find(decliners.begin(), decliners.end(), name) == decliners.end();
            return recorder(name, claims, name == swallower);
        };
        eng::Node* parent = child(scene);
        eng::Node* above = child(parent, 1);
        dispatcher()->addEventListenerWithFixedPriority(make("fixed2"), 2);
        dispatcher()->addEventListenerWithFixedPriority(make("fixed0"), 0);
        dispatcher()->addEventListenerWithSceneGraphPriority(make("parent"), parent);
        dispatcher()->addEventListenerWithFixedPriority(make("fixed1"), 1);
        dispatcher()->addEventListenerWithSceneGraphPriority(make("child"), above);
        dispatcher()->addEventListenerWithFixedPriority(make("fixed-1"), -1);
    }
};

TEST_F(TouchBandsTest, BeganIsServedInBandOrderUntilASwallowingClaimer) {
    struct Case {
        std::string swallower;
        Journal began;
    };
    // Priority 0 belongs after the nodes with the positive ones; only negative priorities go ahead
    // of them.
    const Journal all{"fixed-1", "child", "parent", "fixed0", "fixed1", "fixed2"};
    // fixed2 is last in line, so its row expects the full list even though it swallows.
    const std::vector<Case> cases{
        {"", all},
        {"fixed-1", {"fixed-1"}},
        {"child", {"fixed-1", "child"}},
        {"parent", {"fixed-1", "child", "parent"}},
        {"fixed0", {"fixed-1", "child", "parent", "fixed0"}},
        {"fixed2", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("swallower: " + c.swallower);
        dispatcher()->removeAllEventListeners();
        journal.clear();
        registerBands(c.swallower, {});
        dispatcher()->touchBegan(0, eng::Vec2(5, 5));
        EXPECT_EQ(phase("began"), c.began);
        // Ends the finger so that the next case starts without a claim. Nobody declines here, so
        // whoever saw began must also see ended.
        dispatcher()->touchEnded(0, eng::Vec2(5, 5));
        EXPECT_EQ(phase("ended"), c.began);
    }
}

TEST_F(TouchBandsTest, MovedAndEndedGoOnlyToClaimersAndADecliningSwallowerSwallowsNothing) {
    // child would swallow but declines, so the touch goes on to parent and beyond. fixed0 declines
    // too, and both are missing from moved and ended.
    registerBands("child", {"child", "fixed0"});
    tap();
    EXPECT_EQ(phase("began"),
              (Journal{"fixed-1", "child", "parent", "fixed0", "fixed1", "fixed2"}));
    EXPECT_EQ(phase("moved"), (Journal{"fixed-1", "parent", "fixed1", "fixed2"}));
    EXPECT_EQ(phase("ended"), (Journal{"fixed-1", "parent", "fixed1", "fixed2"}));
}

TEST_F(TouchOrderTest, SceneGraphListenersAreServedFrontToBack) {
    // Draw order: behind (local z -1) and its child lifted to global z 10,
    // parent, over (1), overToo (1, added later), sibling (added after parent).
    eng::Node* parent = child(scene);
    eng::Node* over = child(parent, 1);
    eng::Node* behind = child(parent, -1);
    eng::Node* overToo = child(parent, 1);
    eng::Node* lifted = child(behind);
    // Global z outranks the place in the tree, so lifted comes first although its parent is drawn
    // behind.
    lifted->setGlobalZOrder(10);
    eng::Node* sibling = child(scene);
    eng::Node* invisible = child(sibling);
    invisible->setVisible(false);  // touches are not filtered by visibility
    const std::vector<std::pair<std::string, eng::Node*>> nodes{
        {"parent", parent}, {"over", over},       {"behind", behind},       {"overToo", overToo},
        {"lifted", lifted}, {"sibling", sibling}, {"invisible", invisible}, {"scene", scene}};
    // These recorders claim without swallowing, so one tap reaches all eight and yields the
    // complete order.
    for (const auto& [name, node] : nodes) {
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name), node);
    }

    tap();
    // Front to back is the draw order reversed: at equal z the node added later is drawn later and
    // served earlier, so overToo precedes over.
    EXPECT_EQ(phase("began"), (Journal{"lifted", "invisible", "sibling", "overToo", "over",
                                       "parent", "behind", "scene"}));

    // The order follows the tree as it is when the next finger lands.
    journal.clear();
    // Local z 5 beats the 1 of over and overToo, so behind moves ahead of both.
    behind->setLocalZOrder(5);
    // Global z -1 puts sibling below even the scene. It does not carry over to the child, so
    // invisible keeps its place.
    sibling->setGlobalZOrder(-1);
    tap();
    EXPECT_EQ(phase("began"), (Journal{"lifted", "invisible", "behind", "overToo", "over", "parent",
                                       "scene", "sibling"}));
}

TEST_F(TouchOrderTest, EqualFixedPrioritiesKeepTheirPreviousRelativeOrder) {
    auto* first = recorder("first");
    auto* second = recorder("second");
    dispatcher()->addEventListenerWithFixedPriority(first, 1);
    dispatcher()->addEventListenerWithFixedPriority(second, 1);
    tap();
    EXPECT_EQ(phase("began"), (Journal{"first", "second"}));

    // Moving first behind and back to the shared value leaves it behind.
    journal.clear();
    dispatcher()->setPriority(first, 2);
    tap();
    dispatcher()->setPriority(first, 1);
    tap();
    // Each tap adds one pair. A tie keeps the order last in force instead of going back to the
    // order of registration.
    EXPECT_EQ(phase("began"), (Journal{"second", "first", "second", "first"}));

    // Not registered: nothing happens, and it stays out.
    journal.clear();
    auto* stranger = recorder("stranger");
    // If setting a priority also registered the listener, -5 would put stranger first.
    dispatcher()->setPriority(stranger, -5);
    tap();
    EXPECT_EQ(phase("began"), (Journal{"second", "first"}));
}

}  // namespace
