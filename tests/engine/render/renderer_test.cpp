/*
 * Checks how a renderer orders, names, clips and hands on the commands it gathers in one frame.
 * The first three tests hang MarkerNodes in the fixture's scene, run a frame and read the commands
 * their draw calls queued. The last two drive a Renderer of their own by hand, in the order
 * beginFrame, addCommand, render, so that no command of the scene mixes with theirs. Commands are
 * compared after the frame has run, when they stand in final order.
 */
#include "engine/scene/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using eng::Node;
using eng::Rect;
using eng::RenderCommand;

// Queues one custom command at its global z when drawn.
class MarkerNode : public Node {
public:
    static MarkerNode* create(const std::string& name, float globalZ = 0) {
        auto* node = eng::createAutoreleased<MarkerNode>();
        node->setName(name);
        node->setGlobalZOrder(globalZ);
        return node;
    }
    void draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t) override {
        RenderCommand command;
        // Only the node is given here. The nodeName that drawnNames reads is not set by draw, so
        // it must come from the renderer, which needs name recording switched on.
        command.node = this;
        command.globalZ = getGlobalZOrder();
        command.transform = transform;
        renderer->addCommand(std::move(command));
    }
};

std::vector<std::string> drawnNames(const eng::Renderer* renderer) {
    std::vector<std::string> names;
    for (const RenderCommand& command : renderer->getCommands()) names.push_back(command.nodeName);
    return names;
}

using RendererTest = farmtest::RenderTest;

TEST_F(RendererTest, CommandsAreOrderedByGlobalZAndTiesKeepQueueOrder) {
    // The nodes at z 0 are queued with others between them, so the result shows both the sort and
    // the order of ties. The -0.1 shows that z is compared as a fraction: cut to a whole number it
    // would tie with 0, and "highlight" would land between "b" and "c".
    const struct {
        const char* name;
        float z;
    } nodes[] = {{"a", 0}, {"filter", 10000}, {"b", 0}, {"map", -10000}, {"highlight", -0.1f},
                 {"c", 0}, {"layer", -9999}};
    for (const auto& n : nodes) scene->addChild(MarkerNode::create(n.name, n.z));
    frame();
    EXPECT_EQ(drawnNames(renderer()),
              (std::vector<std::string>{"map", "layer", "highlight", "a", "b", "c", "filter"}));

    // Enough ties that a sort which is not stable would show it.
    scene->removeAllChildren();
    std::vector<std::string> expected[3];
    for (int i = 0; i < 60; ++i) {
        std::string name = "n" + std::to_string(i);
        // As 7 % 3 is 1, z runs 0, 1, 2, 0 and so on, giving 20 names to each of the three buckets
        // at global z -1, 0 and 1.
        int z = (i * 7) % 3;
        scene->addChild(MarkerNode::create(name, static_cast<float>(z - 1)));
        expected[z].push_back(name);
    }
    frame();
    std::vector<std::string> all;
    // Bucket order is ascending z and each bucket is in queue order, so joining them gives the
    // stable result.
    for (const auto& names : expected) all.insert(all.end(), names.begin(), names.end());
    EXPECT_EQ(drawnNames(renderer()), all);
}

TEST_F(RendererTest, VisitDrawsNegativeChildrenThenTheNodeThenTheRestAndSkipsHiddenSubtrees) {
    MarkerNode* parent = MarkerNode::create("parent");
    scene->addChild(parent);
    // The second argument is the local z among siblings. Global z stays 0 on every marker, so the
    // sort leaves the visit order as it was. "z1" and "z1_later" tie and keep the order they were
    // added in.
    parent->addChild(MarkerNode::create("z1"), 1);
    parent->addChild(MarkerNode::create("z-1"), -1);
    parent->addChild(MarkerNode::create("z0"), 0);
    parent->addChild(MarkerNode::create("z-2"), -2);
    MarkerNode* hidden = MarkerNode::create("hidden");
    hidden->setVisible(false);
    // This child is itself visible, so its absence shows that the visit stops at the hidden
    // parent.
    hidden->addChild(MarkerNode::create("under_hidden"));
    parent->addChild(hidden, 2);
    parent->addChild(MarkerNode::create("z1_later"), 1);

    frame();
    EXPECT_EQ(drawnNames(renderer()),
              (std::vector<std::string>{"z-2", "z-1", "parent", "z0", "z1", "z1_later"}));
}

TEST_F(RendererTest, CommandsCanBeFoundByNameAndNamePathOfTheLastFrame) {
    Node* layer = Node::create();
    layer->setName("GameplayLayer");
    scene->addChild(layer);
    layer->addChild(MarkerNode::create("home"));
    Node* other = Node::create();
    other->setName("OtherWorldLayer");
    scene->addChild(other);
    other->addChild(MarkerNode::create("home"));

    unsigned long before = renderer()->getFrameCount();
    frame();
    EXPECT_EQ(renderer()->getFrameCount(), before + 1);
    EXPECT_EQ(renderer()->findAllByName("home").size(), 2u);
    const RenderCommand* home = renderer()->findByNamePath("Scene/OtherWorldLayer/home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->node->getParent(), other);
    // A path has to name each node on the way down; leaving out the layer finds nothing.
    EXPECT_EQ(renderer()->findByNamePath("Scene/home"), nullptr);
    EXPECT_EQ(eng::Renderer::namePathOf(Node::create()), "");

    other->removeFromParent();
    frame();
    EXPECT_EQ(renderer()->findAllByName("home").size(), 1u) << "each frame starts empty";

    // Outside the tests that ask for them, a frame names no command.
    renderer()->setRecordsNames(false);
    frame();
    // The marker is still drawn and counted with recording off; just its names stay empty.
    ASSERT_EQ(renderer()->getCommandCount(), 1u);
    EXPECT_EQ(renderer()->getCommands().front().namePath, "");
    EXPECT_EQ(renderer()->findAllByName("home").size(), 0u);
}

TEST_F(RendererTest, ClipRectanglesNestByIntersection) {
    eng::Renderer local;
    local.beginFrame();
    RenderCommand own;
    own.clipRect = Rect(1, 2, 3, 4);
    local.addCommand(RenderCommand());
    local.pushClipRect(Rect(0, 0, 100, 100));
    local.addCommand(RenderCommand());
    // Within (0, 0, 100, 100) this leaves x 50 to 100 and y 0 to 20, hence (50, 0, 50, 20).
    local.pushClipRect(Rect(50, -20, 100, 40));
    local.addCommand(RenderCommand());
    local.addCommand(own);
    // A clip of zero size is still a clip. Were it dropped as empty, the command would be drawn
    // unclipped.
    local.pushClipRect(Rect(500, 500, 10, 10));
    local.addCommand(RenderCommand());
    local.popClipRect();
    local.popClipRect();
    local.addCommand(RenderCommand());
    local.popClipRect();
    local.popClipRect();  // more pops than pushes are harmless
    local.addCommand(RenderCommand());
    // All seven commands share the default global z, so the indexes below follow queue order.
    local.render();

    const auto& commands = local.getCommands();
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_FALSE(commands[0].clipRect);
    EXPECT_EQ(commands[1].clipRect, Rect(0, 0, 100, 100));
    EXPECT_EQ(commands[2].clipRect, Rect(50, 0, 50, 20));
    EXPECT_EQ(commands[3].clipRect, Rect(1, 2, 3, 4)) << "a command's own clip stays";
    EXPECT_EQ(commands[4].clipRect->size, eng::Size::ZERO) << "disjoint clips show nothing";
    EXPECT_EQ(commands[5].clipRect, Rect(0, 0, 100, 100));
    EXPECT_FALSE(commands[6].clipRect);
}

TEST_F(RendererTest, CustomCallbacksRunInFinalOrderOrGoToTheBackend) {
    eng::Renderer local;
    std::vector<int> ran;
    auto queue = [&](float z, int id) {
        RenderCommand command;
        command.globalZ = z;
        // The callback runs after this call has returned, so id is captured by value. Adding 64
        // commands can make a vector move its storage, which would break a loop still walking it.
        command.callback = [&ran, &local, id] {
            ran.push_back(id);
            // Queuing from inside a callback must not disturb the running frame.
            for (int i = 0; i < 64; ++i) local.addCommand(RenderCommand());
        };
        local.addCommand(std::move(command));
    };
    local.beginFrame();
    queue(5, 1);
    queue(-5, 2);
    queue(0, 3);
    local.render();
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 1}));

    struct Backend : eng::RenderBackend {
        std::vector<float> zs;
        void drawFrame(const std::vector<RenderCommand>& commands) override {
            for (const RenderCommand& command : commands) zs.push_back(command.globalZ);
        }
    } backend;
    local.setBackend(&backend);
    // The first frame left 2, 3, 1 in here, which would fail the check for empty below.
    ran.clear();
    // Starting a frame must also drop what the callbacks queued, or the backend would see more
    // than two commands.
    local.beginFrame();
    queue(1, 1);
    queue(-1, 2);
    local.render();
    EXPECT_TRUE(ran.empty()) << "the backend runs the callbacks";
    EXPECT_EQ(backend.zs, (std::vector<float>{-1, 1}));
}

}  // namespace
