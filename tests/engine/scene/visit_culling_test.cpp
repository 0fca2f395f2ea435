#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/renderer.h"
#include "tests/engine/scene/scene_fixture.h"

namespace {

// A node that notes each frame it is drawn in; one that says its drawing
// stays within its content box may be skipped by its parent's visit.
class DrawCounter : public eng::Node {
public:
    static DrawCounter* create(const std::string& name, bool withinBox,
                               std::vector<std::string>* drawn) {
        auto* node = eng::createAutoreleased<DrawCounter>();
        node->setName(name);
        node->setContentSize(eng::Size(10, 10));
        node->setDrawsWithinContentBox(withinBox);
        node->_drawn = drawn;
        return node;
    }
    void draw(eng::Renderer*, const eng::Mat4&, uint32_t) override { _drawn->push_back(getName()); }

private:
    std::vector<std::string>* _drawn = nullptr;
};

// A holder that draws nothing itself, as a game object holding its skin.
class Holder : public eng::Node {
public:
    static Holder* create() {
        auto* node = eng::createAutoreleased<Holder>();
        node->setDrawsOnlyThroughChildren(true);
        return node;
    }
    float visitedX() const { return getVisitedWorldTransform().transformPoint(eng::Vec2::ZERO).x; }
    void holdOnly(bool only) { setDrawsOnlyThroughChildren(only); }
};

class VisitCullingTest : public farmtest::SceneTest {
protected:
    bool drawnThisFrame(const std::string& name) {
        drawn.clear();
        frame();
        for (const std::string& d : drawn) {
            if (d == name) return true;
        }
        return false;
    }
    // A field at (100, 300) holding a crop holding its skin, as the farm's
    // fields hold theirs.
    struct Field {
        Holder* field;
        Holder* crop;
        DrawCounter* skin;
    };
    Field addField() {
        Field made{Holder::create(), Holder::create(), DrawCounter::create("skin", false, &drawn)};
        made.field->setPosition(100, 300);
        scene->addChild(made.field);
        made.field->addChild(made.crop);
        made.crop->addChild(made.skin);
        return made;
    }
    std::vector<std::string> drawn;
};

TEST_F(VisitCullingTest, AChildlessBoxedChildOffTheScreenIsNotVisited) {
    // The screen is (0, 0) to (1280, 720); the holder halves what it holds
    // and moves it by (100.5, 50), so a child at x lies at 100.5 + x / 2.
    eng::Node* holder = eng::Node::create();
    holder->setPosition(100.5f, 50);
    holder->setScale(0.5f);
    scene->addChild(holder);
    const struct {
        const char* what;
        eng::Vec2 position;  // of the 10 x 10 child's lower-left corner, in the holder
        bool withinBox;
        bool shown;
    } cases[] = {
        {"on the screen", {600, 300}, true, true},
        {"over the left edge", {-205, 300}, true, true},
        {"just off the left edge, within the rounding pixel", {-212, 300}, true, true},
        {"well off the left edge", {-300, 300}, true, false},
        {"well off the right edge", {2400, 300}, true, false},
        {"well above", {600, 1400}, true, false},
        {"well below", {600, -200}, true, false},
        {"well off, but it may draw beyond its box", {-300, 300}, false, true},
    };
    for (const auto& c : cases) {
        DrawCounter* child = DrawCounter::create("child", c.withinBox, &drawn);
        child->setPosition(c.position);
        holder->addChild(child);
        EXPECT_EQ(drawnThisFrame("child"), c.shown) << c.what;
        child->removeFromParent();
    }
}

TEST_F(VisitCullingTest, AChildThatHasChildrenOrMovesBackIsVisitedAgain) {
    DrawCounter* building = DrawCounter::create("building", true, &drawn);
    building->setPosition(-500, 300);
    scene->addChild(building);
    EXPECT_FALSE(drawnThisFrame("building"));

    // A bubble over the building reaches the screen: the building's box no
    // longer covers what it holds, so both are visited.
    DrawCounter* bubble = DrawCounter::create("bubble", true, &drawn);
    bubble->setPosition(600, 0);
    building->addChild(bubble);
    EXPECT_TRUE(drawnThisFrame("bubble"));
    EXPECT_TRUE(drawnThisFrame("building"));

    bubble->removeFromParent();
    EXPECT_FALSE(drawnThisFrame("building"));
    building->setPosition(600, 300);
    EXPECT_TRUE(drawnThisFrame("building")) << "its box follows its position";
    building->setPosition(-500, 300);
    building->setContentSize(eng::Size(600, 10));
    EXPECT_TRUE(drawnThisFrame("building")) << "its box follows its size";
}

TEST_F(VisitCullingTest, AHolderWhoseChildrenAllHideIsPassedByUntilOneShows) {
    auto [field, crop, skin] = addField();
    EXPECT_TRUE(drawnThisFrame("skin"));
    EXPECT_FLOAT_EQ(field->visitedX(), 100);

    // Nothing under either holder can draw: the field's visit is skipped,
    // world transform and all.
    skin->setVisible(false);
    field->setPosition(200, 300);
    EXPECT_FALSE(drawnThisFrame("skin"));
    EXPECT_FLOAT_EQ(field->visitedX(), 100);

    // A child that draws, however deep, brings the holders back.
    DrawCounter* mark = DrawCounter::create("mark", false, &drawn);
    crop->addChild(mark);
    EXPECT_TRUE(drawnThisFrame("mark"));
    EXPECT_FLOAT_EQ(field->visitedX(), 200);
    mark->removeFromParent();
    skin->setVisible(true);
    field->setPosition(300, 300);
    EXPECT_TRUE(drawnThisFrame("skin"));
    EXPECT_FLOAT_EQ(field->visitedX(), 300);
}

TEST_F(VisitCullingTest, AHolderPassedByFramesOnComesBackWithAnyChangeBelowIt) {
    // A field holding a crop holding a hidden skin, and a hidden mark, is
    // passed by for frames (its answer kept); each change below it brings
    // it back, and undoing the change passes it by again.
    // Plain variables: the changes below capture them, which C++17 does
    // not allow of a structured binding.
    const Field made = addField();
    Holder* field = made.field;
    Holder* crop = made.crop;
    DrawCounter* skin = made.skin;
    eng::Node* marks = eng::Node::create();
    crop->addChild(marks);
    DrawCounter* mark = DrawCounter::create("mark", false, &drawn);
    marks->addChild(mark);
    DrawCounter* bubble = DrawCounter::create("bubble", false, &drawn);
    bubble->retain();
    skin->setVisible(false);
    marks->setVisible(false);

    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
        const char* drawnName;  // what the change shows, if it draws
    };
    const Change changes[] = {
        {"the skin shown", [&] { skin->setVisible(true); }, [&] { skin->setVisible(false); },
         "skin"},
        {"a drawing child added to the crop", [&] { crop->addChild(bubble); },
         [&] { bubble->removeFromParent(); }, "bubble"},
        {"a plain node's child shown", [&] { marks->setVisible(true); },
         [&] { marks->setVisible(false); }, "mark"},
        {"the crop no longer a holder", [&] { crop->holdOnly(false); },
         [&] { crop->holdOnly(true); }, nullptr},
    };
    float x = 100;
    auto movedAndVisited = [&] {
        x += 10;
        field->setPosition(x, 300);
        frame();
        return field->visitedX() == x;
    };
    EXPECT_FALSE(movedAndVisited());
    for (const Change& change : changes) {
        EXPECT_FALSE(movedAndVisited()) << "passed by before: " << change.what;
        change.make();
        drawn.clear();
        EXPECT_TRUE(movedAndVisited()) << "visited after: " << change.what;
        if (change.drawnName) {
            EXPECT_EQ(drawn, std::vector<std::string>{change.drawnName}) << change.what;
        }
        change.undo();
        drawn.clear();
        EXPECT_FALSE(movedAndVisited()) << "passed by after undoing: " << change.what;
        EXPECT_TRUE(drawn.empty()) << change.what;
    }
    bubble->release();
}

TEST_F(VisitCullingTest, NothingIsCulledUnderARotatedParentOrWithoutAScreen) {
    eng::Node* turned = eng::Node::create();
    turned->setRotation(30);
    scene->addChild(turned);
    DrawCounter* child = DrawCounter::create("child", true, &drawn);
    child->setPosition(-3000, 300);
    turned->addChild(child);
    EXPECT_TRUE(drawnThisFrame("child")) << "left to the child's own test";

    turned->setRotation(0);
    EXPECT_FALSE(drawnThisFrame("child"));

    // A visit outside the director's frame has no screen to cull against.
    drawn.clear();
    eng::Renderer renderer;
    renderer.beginFrame();
    scene->visit(&renderer, eng::Mat4::IDENTITY, 0);
    EXPECT_EQ(drawn, std::vector<std::string>{"child"});
}

}  // namespace
