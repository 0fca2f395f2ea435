/*
 * Writes JSON layouts into the temporary resource root, loads them with LayoutLoader::createNode
 * and examines the resulting node trees. The fixture registers a reader for each of two sample
 * classes, whose update() appends the node's name to one shared list; that list shows which steps
 * ran and in what order. One test covers classes, properties, stepping and screen layout, another
 * looks up repeated names, and the last feeds in broken files and compares the log and the result
 * with a table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scheduler.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/reader_registry.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Node;
using eng::ui::LayoutLoader;

// Both sample classes write here from update(), which has no other way to reach the running test.
// SetUp clears it so that steps of an earlier test do not show up in the next one.
std::vector<std::string> updates;

// Custom classes as the game writes them, made by their registered readers.
class SampleMenu : public Node {
public:
    // The node comes back autoreleased, so code that keeps it across frames needs a parent or a
    // RefHold for it.
    static SampleMenu* create() { return eng::createAutoreleased<SampleMenu>(); }
    void update(float) override { updates.push_back(getName()); }
};

// Same recording as SampleMenu but on a Widget base, so the layout covers a custom class of both
// kinds.
class SampleRow : public eng::ui::Widget {
public:
    static SampleRow* create() { return eng::createAutoreleased<SampleRow>(); }
    void update(float) override { updates.push_back(getName()); }
};

// The class passes itself to the template, which supplies the getInstance and purge that the
// fixture calls. The registered name is the layout's class name plus "Reader": "SampleMenu" is
// looked up as "SampleMenuReader".
class SampleMenuReader : public eng::ui::ClassNodeReader<SampleMenuReader, SampleMenu> {};
class SampleRowReader : public eng::ui::ClassNodeReader<SampleRowReader, SampleRow> {};

// "title" / "title_text" appear at two depths, as in the game's popups.
const char* kSampleLayout = R"({
  "version": 1,
  "root": {"kind": "Node", "class": "SampleMenu", "name": "SampleMenu", "children": [
    {"kind": "Panel", "name": "screen_size", "relativeSize": [1, 1], "touch": false,
     "background": {"type": "solid", "color": [0, 0, 0], "opacity": 128}, "children": [
      {"kind": "Node", "name": "title", "position": [640, 650], "children": [
        {"kind": "Text", "name": "title_text", "text": "Shop", "font": "UI/GROBOLD.ttf",
         "fontSize": 32}]},
      {"kind": "Node", "name": "popup_bg", "relativePosition": [0.5, 0.5], "children": [
        {"kind": "Node", "name": "title", "position": [0, 200], "children": [
          {"kind": "Text", "name": "title_text", "text": "Settings"}]},
        {"kind": "Widget", "class": "SampleRow", "name": "row_a", "size": [300, 80]},
        {"kind": "Widget", "class": "SampleRow", "name": "row_b", "size": [300, 80]}]}]}]}
})";

// Every test starts with the sample layout on disk and both readers registered. The registration
// has to be repeated for each test because the base tear-down clears the registry.
class LoaderTest : public farmtest::UiTest {
protected:
    void SetUp() override {
        // Goes first, since it points resource lookups at the temporary root that the layout is
        // written to below.
        UiTest::SetUp();
        updates.clear();
        auto* readers = eng::ui::ReaderRegistry::getInstance();
        // The registry is given the getInstance function, not a reader object.
        readers->registerReader("SampleMenuReader", &SampleMenuReader::getInstance);
        readers->registerReader("SampleRowReader", &SampleRowReader::getInstance);
        root.write("UI/pad/sample_menu.csb", kSampleLayout);
    }
    void TearDown() override {
        SampleMenuReader::purge();
        SampleRowReader::purge();
        UiTest::TearDown();
    }

    // Follows the names one level at a time and returns null as soon as one is missing, so a wrong
    // path fails an assertion instead of crashing. {"screen_size", "popup_bg", "row_a"} takes
    // three lookups; an empty path returns the starting node.
    static Node* child(Node* parent, const std::vector<std::string>& path) {
        for (const std::string& name : path) {
            if (!parent) return nullptr;
            parent = parent->getChildByName(name);
        }
        return parent;
    }

    // Visits a node before its children, depth first. The visitor must not add or remove children,
    // because the loop is iterating over the live child list.
    static void forEachNode(Node* node, const std::function<void(Node*)>& visit) {
        visit(node);
        for (Node* c : node->getChildren()) forEachNode(c, visit);
    }
};

TEST_F(LoaderTest, SampleLayoutLoadsIntoItsRegisteredClassesWithStepsInCreationOrder) {
    Node* loaded = LayoutLoader::createNode("UI/pad/sample_menu.csb");
    ASSERT_NE(loaded, nullptr);
    auto* menu = dynamic_cast<SampleMenu*>(loaded);
    ASSERT_NE(menu, nullptr);
    eng::RefHold keep(menu);  // across frames, before it has a parent
    EXPECT_NE(dynamic_cast<SampleRow*>(child(menu, {"screen_size", "popup_bg", "row_a"})), nullptr);
    auto* screenFrame = dynamic_cast<eng::ui::Layout*>(child(menu, {"screen_size"}));
    ASSERT_NE(screenFrame, nullptr);
    EXPECT_FALSE(screenFrame->isTouchEnabled());
    EXPECT_EQ(screenFrame->getBackGroundColorType(), eng::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(screenFrame->getBackGroundColorOpacity(), 128);

    int nodes = 0;
    forEachNode(menu, [&](Node* node) {
        ++nodes;
        // Plain nodes, panels and texts are expected to be scheduled too, not just the two classes
        // that override update().
        EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(node)) << node->getName();
        EXPECT_TRUE(node->isCascadeOpacityEnabled()) << node->getName();
    });
    // The root, screen_size, two titles, two title_texts, popup_bg and two rows make nine. Adding
    // an entry to the layout changes this number.
    EXPECT_EQ(nodes, 9);

    // Steps wait until the tree enters, then run parents first, children in
    // file order.
    frame();
    EXPECT_TRUE(updates.empty());
    scene->addChild(menu);
    frame();
    // All nine nodes are scheduled, but only the sample classes record, which leaves three names
    // from the single frame run since the menu entered the scene.
    EXPECT_EQ(updates, (std::vector<std::string>{"SampleMenu", "row_a", "row_b"}));

    // Relative values are resolved here against the 1280 by 720 screen: size [1, 1] becomes the
    // full screen and position [0.5, 0.5] becomes (640, 360). The outer title has an absolute
    // position and stays where the file put it.
    LayoutLoader::doLayoutForScreen(menu);
    EXPECT_EQ(screenFrame->getContentSize(), eng::Size(1280, 720));
    EXPECT_EQ(child(menu, {"screen_size", "popup_bg"})->getPosition(), eng::Vec2(640, 360));
    EXPECT_EQ(child(menu, {"screen_size", "title"})->getPosition(), eng::Vec2(640, 650));
}

TEST_F(LoaderTest, NameAtTwoDepthsIsFoundPerParent) {
    Node* menu = LayoutLoader::createNode("UI/pad/sample_menu.csb");
    ASSERT_NE(menu, nullptr);
    // One "title" sits directly under screen_size, the other under popup_bg; their different texts
    // tell which of them a path reached.
    auto* outer = dynamic_cast<eng::ui::Text*>(child(menu, {"screen_size", "title", "title_text"}));
    auto* inner = dynamic_cast<eng::ui::Text*>(
        child(menu, {"screen_size", "popup_bg", "title", "title_text"}));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->getString(), "Shop");
    EXPECT_EQ(outer->getFontName(), "UI/GROBOLD.ttf");
    EXPECT_EQ(inner->getString(), "Settings");
    // No recursive search: the frame sees only its own "title".
    EXPECT_EQ(child(menu, {"screen_size"})->getChildByName("title"), outer->getParent());
    EXPECT_EQ(menu->getChildByName("title_text"), nullptr);
}

// The label also serves as the file name, and logged is a fragment that must occur in the log. A
// file that is unusable as a whole yields null, while a fault inside an entry still yields a node.
struct BadFileCase {
    const char* label;
    const char* content;  // null: no file at all
    bool yieldsNode;
    const char* logged;
};

TEST_F(LoaderTest, BadFilesLogAndYieldNullOrPlainNodes) {
    const BadFileCase cases[] = {
        {"missing file", nullptr, false, "cannot find"},
        {"malformed JSON", R"({"root": {"kind": )", false, "is not valid JSON"},
        {"no root", R"({"version": 1})", false, "has no \"root\""},
        {"other version", R"({"version": 2, "root": {}})", false, "layout version"},
        {"unregistered class", R"({"root": {"kind": "Panel", "class": "Nope"}})", true,
         "no reader registered as NopeReader"},
        {"unknown kind", R"({"root": {"kind": "Gizmo", "name": "g"}})", true, "unknown kind"},
        {"bad property", R"({"root": {"name": "n", "position": "left", "tag": 7}})", true,
         "\"position\" of \"n\""},
        {"child that cannot be made", R"({"root": {"children": [{"kind": "TileMap"}]}})", true,
         "names no \"file\""},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The checks after the loop load three of these files again by label, so renaming a case
        // means changing its path there as well.
        std::string file = std::string("bad/") + c.label + ".csb";
        if (c.content) root.write(file, c.content);
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this one.
        farmtest::LogCapture logs;
        Node* node = LayoutLoader::createNode(file);
        EXPECT_EQ(node != nullptr, c.yieldsNode);
        EXPECT_TRUE(logs.contains(c.logged));
    }
    // What can be read is kept: the kind of an unregistered class, the other
    // properties of an entry with a bad one, the entry without its bad child.
    EXPECT_NE(
        dynamic_cast<eng::ui::Layout*>(LayoutLoader::createNode("bad/unregistered class.csb")),
        nullptr);
    // The tag comes after the unreadable position in the entry, so getting 7 shows that reading
    // went on past it.
    EXPECT_EQ(LayoutLoader::createNode("bad/bad property.csb")->getTag(), 7);
    EXPECT_EQ(LayoutLoader::createNode("bad/child that cannot be made.csb")->getChildrenCount(),
              0u);
}

}  // namespace
