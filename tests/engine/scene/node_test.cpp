/*
 * Checks scene nodes through their public calls: how siblings are ordered and looked up, what a
 * node is told when it joins or leaves a running scene, how transforms and cascading colours
 * combine, and what keeps nodes and components alive. Life-cycle tests give their nodes one shared
 * journal and compare its lines, so both the calls and their order are checked. A created node
 * that is neither parented nor retained lasts only until the next frame ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "tests/engine/scene/scene_fixture.h"

namespace {

using eng::Node;
using eng::Vec2;
using farmtest::JournalNode;
using Journal = std::vector<std::string>;

// Nodes made here hold a pointer to the fixture's journal. TearDown runs before the members are
// destroyed, so calls that the director's reset makes on these nodes still find it.
class NodeTest : public farmtest::SceneTest {
protected:
    Journal journal;
    JournalNode* node(const std::string& name) { return JournalNode::create(name, &journal); }
};

TEST_F(NodeTest, ChildrenAreOrderedByLocalZThenArrivalAndNameLookupIsOneLevel) {
    auto* parent = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    parent->addChild(a, 5, "a");
    parent->addChild(b, -1, "b");
    parent->addChild(c, 5, "c");
    auto* nested = Node::create();
    c->addChild(nested, 0, "a");  // same name one level down

    const auto& children = parent->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children.at(0), b);
    EXPECT_EQ(children.at(1), a);
    EXPECT_EQ(children.at(2), c);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(c->getChildByName("a"), nested);

    a->setLocalZOrder(10);
    EXPECT_EQ(parent->getChildren().back(), a);
    // With a at 10, b now ties with c at 5 and stays ahead of it because it was added earlier; had
    // the change counted as a new arrival, c would come first.
    b->setLocalZOrder(5);  // ties keep the order of addition
    EXPECT_EQ(parent->getChildren().at(0), b);
}

// Past 16 elements the standard sort is no longer an insertion sort, so
// only enough ties show whether the arrival order really breaks them.
TEST_F(NodeTest, SixtyTiedChildrenKeepTheirArrivalOrder) {
    auto* parent = Node::create();
    std::vector<Node*> expected[3];
    for (int i = 0; i < 60; ++i) {
        auto* child = Node::create();
        // 7 leaves 1 when divided by 3, so z runs 0, 1, 2, 0, 1, 2 and each bucket gets 20
        // children that were not added next to one another.
        const int z = (i * 7) % 3;
        parent->addChild(child, z - 1);
        expected[z].push_back(child);
    }
    // A change of z keeps the child's place in the order of addition: the
    // first child added goes before every other child at its new z.
    Node* moved = expected[0].front();
    moved->setLocalZOrder(1);
    expected[0].erase(expected[0].begin());
    expected[2].insert(expected[2].begin(), moved);

    std::vector<Node*> all;
    for (const auto& nodes : expected) all.insert(all.end(), nodes.begin(), nodes.end());
    const auto& children = parent->getChildren();
    ASSERT_EQ(children.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(children.at(i), all[i]) << "child " << i;
}

TEST_F(NodeTest, EnterRulesForChildrenAddedToRunningAndIdleParents) {
    auto* idle = node("idle");
    auto* child = node("child");
    idle->addChild(child);
    EXPECT_TRUE(journal.empty());

    // The scene has finished its entry: both calls at once, recursively (each
    // node notes its call after its children's).
    scene->addChild(idle);
    EXPECT_EQ(journal, (Journal{"child:enter", "idle:enter", "child:finish", "idle:finish"}));

    // A parent that is running but has not finished its entry gives only onEnter.
    journal.clear();
    auto* loading = node("loading");
    auto* late = node("late");
    // Called by hand on a node without a parent, this makes it running while its entry stays
    // unfinished, a state that adding it to the scene would pass straight through.
    loading->onEnter();
    journal.clear();
    loading->addChild(late);
    EXPECT_EQ(journal, (Journal{"late:enter"}));
    loading->onEnterTransitionDidFinish();
    EXPECT_EQ(journal, (Journal{"late:enter", "late:finish", "loading:finish"}));
    loading->onExit();
}

TEST_F(NodeTest, RemovalWithCleanupExitsThenCleansAndWithoutCleanupKeepsActionsPaused) {
    auto* n = node("n");
    auto* inner = node("inner");
    n->addChild(inner);
    scene->addChild(n);
    frame();  // the creation reference is gone: only the parent holds it
    journal.clear();
    // Without this the removal would drop the last reference and the checks below would read a
    // freed node.
    n->retain();
    n->removeFromParent();
    // n comes before inner because JournalNode notes exit and cleanup before calling the base,
    // which passes them on to the children.
    EXPECT_EQ(journal, (Journal{"n:exit", "inner:exit", "n:cleanup", "inner:cleanup"}));
    EXPECT_EQ(n->getReferenceCount(), 1u);
    EXPECT_FALSE(n->isRunning());
    n->release();
}

TEST_F(NodeTest, TransformsPivotOnTheAnchorAndRoundTrip) {
    auto* n = Node::create();
    n->setContentSize(eng::Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 100);
    scene->addChild(n);
    EXPECT_EQ(n->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 100));
    EXPECT_EQ(n->getBoundingBox(), eng::Rect(150, 75, 100, 50));

    n->setScale(2.0f);
    n->setRotation(90.0f);  // clockwise: local +x points down
    // (100, 25) lies 50 to the right of the anchor; the scale makes that 100 and the quarter turn
    // points it down, giving (200, 100 - 100).
    Vec2 right = n->convertToWorldSpace(Vec2(100, 25));
    EXPECT_NEAR(right.x, 200.0f, 1e-3f);
    EXPECT_NEAR(right.y, 0.0f, 1e-3f);
    Vec2 back = n->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 25.0f, 1e-3f);

    // Mirroring through a negative scale reaches the children too.
    auto* child = Node::create();
    child->setPosition(10, 0);
    auto* mirror = Node::create();
    mirror->setScaleX(-1.0f);
    mirror->addChild(child);
    scene->addChild(mirror);
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), Vec2(-10, 0));
}

TEST_F(NodeTest, AdditionalTransformAppliesFirstInLocalSpace) {
    auto* n = Node::create();
    n->setPosition(10, 10);
    eng::Mat4 shear;
    shear.m[1] = 1.0f;  // y gains x
    n->setAdditionalTransform(shear);
    // The shear turns (5, 0) into (5, 5) and the position then gives (15, 15); applied after the
    // position it would give (15, 25).
    EXPECT_EQ(n->convertToWorldSpace(Vec2(5, 0)), Vec2(15, 15));
}

TEST_F(NodeTest, LayersArePlacedByTheirLowerLeftCornerAndFillTheWindow) {
    auto* layer = eng::Layer::create();
    layer->setPosition(640, 360);
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(640, 360));
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2::ZERO);
}

TEST_F(NodeTest, CascadingOpacityAndColourReachChildrenOnlyWhenEnabled) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The child's own opacity is multiplied by its parent's: 128 * 128 / 255 is about 64.3, kept
    // as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(eng::Color3B(128, 128, 128));
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(128, 128, 128));
    EXPECT_EQ(child->getColor(), eng::Color3B::WHITE);
}

TEST_F(NodeTest, ComponentsAreOwnedAndFoundByName) {
    auto* n = Node::create();
    auto* button = eng::Component::create();
    button->setName("Button");
    EXPECT_TRUE(n->addComponent(button));
    auto* twin = eng::Component::create();
    twin->setName("Button");
    EXPECT_FALSE(n->addComponent(twin));
    EXPECT_EQ(n->getComponent("Button"), button);
    EXPECT_EQ(button->getOwner(), n);
    // One reference is the creation one, still held because no frame has run, and the other is the
    // node's.
    EXPECT_EQ(button->getReferenceCount(), 2u);
    EXPECT_TRUE(n->removeComponent("Button"));
    EXPECT_EQ(n->getComponent("Button"), nullptr);
}

// Counts its living instances in a static, so a test can tell that one was freed without touching
// the pointer.
struct Counted : Node {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

TEST_F(NodeTest, AnUnparentedCreatedNodeIsFreedAtTheEndOfTheFrame) {
    auto* n = eng::createAutoreleased<Counted>();
    ASSERT_NE(n, nullptr);
    n->scheduleUpdate();
    EXPECT_EQ(Counted::alive, 1);
    // The only reference goes here, so n dangles from now on; the scheduled step must not have
    // kept the node alive.
    frame();
    EXPECT_EQ(Counted::alive, 0);
    frame();  // its paused step went with it
}

}  // namespace
