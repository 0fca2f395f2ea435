/*
 * Checks how menu nodes are found by slash-separated name paths, and how touches aimed at those
 * paths travel through the event dispatcher to the widgets. The path test works on a bare node
 * tree, while the touch tests run a scene in the shared director. There a listener fills trace and
 * the button's own callback fills buttonEvents, so a test can compare what was sent with what the
 * button made of it. Touches come from scripts run by play() or from the OneFinger helper. A test
 * that looks at a second gesture resets trace first.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/script/menu_path.h"
#include "desktop/script/script_command.h"
#include "desktop/script/script_runner.h"
#include "engine/core/autorelease_pool.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "tests/support/menu_touch.h"
#include "tests/support/one_finger.h"

namespace {

using eng::Node;
using eng::Vec2;

// A null parent leaves the node detached, as the path test's root is. The attached node is
// returned, so calls nest to build a branch.
Node* named(const std::string& name, Node* parent) {
    Node* node = Node::create();
    node->setName(name);
    if (parent) parent->addChild(node);
    return node;
}

// root: a (x (item, deep (item)), item), b (item); deep is made after the
// first item, so x's children are item, deep.
TEST(MenuPathTest, EachNameIsSearchedDepthFirstBelowTheOneBefore) {
    Node* root = named("root", nullptr);
    Node* a = named("a", root);
    Node* x = named("x", a);
    Node* firstItem = named("item", x);
    Node* deepItem = named("item", named("deep", x));
    // Added to a after x, so a depth-first search for "a/item" meets x's item first, and only a
    // search of direct children gives this one. Adding it before x would make the two kinds of
    // search agree and prove nothing.
    Node* aItem = named("item", a);
    Node* b = named("b", root);
    Node* bItem = named("item", b);

    struct Case {
        const char* path;
        // Null where the search must fail; error then holds the exact message, and is empty where
        // a node is found.
        Node* found;
        const char* error;
    };
    const Case cases[] = {
        {"a", a, ""},
        {"item", firstItem, ""},
        {"a/item", firstItem, ""},
        {"b/item", bItem, ""},
        {"x/deep/item", deepItem, ""},
        {"c", nullptr, "no \"c\" below the root"},
        {"b/x", nullptr, "no \"x\" below \"b\""},
        {"a/x/item/deep", nullptr, "no \"deep\" below \"a/x/item\""},
        {"", nullptr, "malformed path \"\": every name between slashes is needed"},
        {"a//item", nullptr, "malformed path \"a//item\": every name between slashes is needed"},
        {"a/", nullptr, "malformed path \"a/\": every name between slashes is needed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(menupath::findBelow(root, c.path, &error), c.found) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }

    // Parent by parent, as a layout table reads them.
    const Case byChildren[] = {
        {"a/item", aItem, ""},
        {"a/x/deep/item", deepItem, ""},
        {"item", nullptr, "the root has no child \"item\""},
        {"a/deep", nullptr, "\"a\" has no child \"deep\""},
    };
    // With Reach::children a name matches only a direct child of the node before it: "a/item"
    // passes over x's item, and "item" alone fails because the root holds just a and b.
    for (const Case& c : byChildren) {
        std::string error;
        EXPECT_EQ(menupath::findBelow(root, c.path, &error, menupath::Reach::children), c.found)
            << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    // Drained last, as the cases compare raw pointers to nodes that the test itself never retains.
    eng::AutoreleasePool::getInstance()->drain();
}

// What reached the dispatcher from pointer 0, with each began and end point.
struct Trace {
    // Holds "began" and "ended" only. Moves are counted apart, so a drag compares equal here
    // whatever its number of steps.
    std::vector<std::string> kinds;
    Vec2 began;
    Vec2 ended;
    int moves = 0;
};

// A running scene holding "Menu" at (200, 100) scaled 2, its "button" (100 x
// 40) nested in a "panel", and a "target" elsewhere; every touch is traced
// before the widgets see it.
class MenuTouchTest : public ::testing::Test, public farmtest::OneFinger {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        menu = named("Menu", scene);
        menu->setPosition(Vec2(200, 100));
        // The scale and the nested offsets expose a touch point worked out without a parent's
        // transform: without the scale the button's middle would be (265, 145) instead of (330,
        // 190).
        menu->setScale(2.0f);
        panel = named("panel", menu);
        panel->setPosition(Vec2(10, 20));
        button = box("button", panel, Vec2(5, 5));
        target = box("target", menu, Vec2(200, 150));
        button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            // Indexed by the event type's value, so the order must follow that of TouchEventType.
            const char* names[] = {"began", "moved", "ended", "cancelled"};
            buttonEvents.push_back(names[static_cast<int>(type)]);
            eventFrames.push_back(framesRun);
        });

        tracer = eng::EventListenerTouchOneByOne::create();
        tracer->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
            trace.kinds.push_back("began");
            trace.began = touch->getLocation();
            // Claims the touch; a listener that returns false here gets neither its moves nor its
            // end.
            return true;
        };
        tracer->onTouchMoved = [this](eng::Touch*, eng::Event*) { ++trace.moves; };
        tracer->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
            trace.kinds.push_back("ended");
            trace.ended = touch->getLocation();
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(tracer, -1);
        frame();
    }

    void TearDown() override {
        // The callbacks capture this fixture, so the listener has to leave the dispatcher before
        // the fixture is destroyed.
        director()->getEventDispatcher()->removeEventListener(tracer);
        director()->reset();
        eng::AutoreleasePool::getInstance()->drain();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    void frame() {
        // Counted before the loop runs, so an event raised inside the loop is stamped with the
        // number of its own frame.
        ++framesRun;
        director()->mainLoop(1.0f / 60.0f);
    }

    static eng::ui::Button* box(const std::string& name, Node* parent, const Vec2& corner) {
        eng::ui::Button* b = eng::ui::Button::create();
        b->setName(name);
        // Without this the widget takes its size from its content and not from the 100 x 40 set
        // next, on which the expected middles rest.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(eng::Size(100, 40));
        // Anchored at its bottom-left, so the position is the corner and the middle lies half the
        // size away.
        b->setAnchorPoint(Vec2(0, 0));
        b->setPosition(corner);
        parent->addChild(b);
        return b;
    }

    // Runs the script; its printed lines in output.
    bool play(const std::string& script, std::string* output = nullptr) {
        std::vector<ScriptCommand> commands;
        std::string error;
        // A script that does not parse fails the test here; the returned value tells only how the
        // run went.
        EXPECT_TRUE(parseScript(script, &commands, &error)) << error;
        ScriptHost host;
        host.frame = [this] {
            frame();
            return true;
        };
        ScriptRunner runner(std::move(commands), host);
        // Captures the run alone, since the runner reports its failures on standard output. The
        // capture is ended before returning, as gtest allows one at a time.
        testing::internal::CaptureStdout();
        const bool passed = runner.run();
        const std::string printed = testing::internal::GetCapturedStdout();
        if (output) *output = printed;
        return passed;
    }

    // The middles of the boxes: corner plus half the size, moved by the
    // panel's (10, 20), then scaled 2 and moved by the menu's (200, 100).
    const Vec2 buttonCentre{200 + 2 * (10 + 5 + 50), 100 + 2 * (20 + 5 + 20)};
    // The target hangs directly from the menu, so the panel's offset is left out: (700, 440),
    // against (330, 190) for the button.
    const Vec2 targetCentre{200 + 2 * (200 + 50), 100 + 2 * (150 + 20)};

    eng::Scene* scene = nullptr;
    Node* menu = nullptr;
    Node* panel = nullptr;
    eng::ui::Button* button = nullptr;
    eng::ui::Button* target = nullptr;
    eng::EventListenerTouchOneByOne* tracer = nullptr;
    std::vector<std::string> buttonEvents;
    // The value of framesRun at the buttonEvents entry with the same index.
    std::vector<int> eventFrames;
    Trace trace;
    int framesRun = 0;
};

TEST_F(MenuTouchTest, TapMenuPressesTheNestedButtonOnceAtTheMiddleOfItsBox) {
    ASSERT_TRUE(play("tap menu Menu/button\n"));
    // The whole list is compared, so a "moved" or a second press would fail too.
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(trace.began, buttonCentre);
    EXPECT_EQ(trace.ended, buttonCentre);
}

TEST_F(MenuTouchTest, PressHoldsTheFingerDownAcrossCommandsUntilRelease) {
    const int before = framesRun;
    ASSERT_TRUE(play("press menu Menu/button\nwait 0.5\nrelease\n"));
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"began", "ended"}));
    ASSERT_EQ(eventFrames.size(), 2u);
    // Equal, not merely close: the press reaches the button before the script has run a single
    // frame.
    EXPECT_EQ(eventFrames[0], before) << "down before the wait";
    // Half a second at 60 frames a second is 30 frames; more are accepted.
    EXPECT_GE(eventFrames[1] - eventFrames[0], 30) << "and up after it";
    EXPECT_EQ(trace.ended, buttonCentre);
}

TEST_F(MenuTouchTest, DragMenuGoesDownOnTheNodeMovesInStepsAndLiftsOnTheTarget) {
    ASSERT_TRUE(play("drag menu Menu/button to menu Menu/target\n"));
    EXPECT_EQ(trace.kinds, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(trace.began, buttonCentre);
    EXPECT_EQ(trace.ended, targetCentre);
    EXPECT_GE(trace.moves, 10);
    // Lifted off the button: a drag, not a press of it.
    ASSERT_FALSE(buttonEvents.empty());
    EXPECT_EQ(buttonEvents.front(), "began");
    // Only the first and last events are checked, because the number of "moved" between them
    // depends on the drag's steps.
    EXPECT_EQ(buttonEvents.back(), "cancelled");

    trace = Trace{};
    ASSERT_TRUE(play("drag menu Menu/button to screen 40 30\n"));
    // A screen place is used as given, without the menu's scale or position.
    EXPECT_EQ(trace.ended, Vec2(40, 30));
}

// A failing step touches nothing and names what it could not find.
TEST_F(MenuTouchTest, AMenuStepThatCannotBeDoneFailsWithTheReasonAndTouchesNothing) {
    struct Case {
        const char* script;
        // The node made invisible for this case, or null to leave both shown.
        Node* hidden;
        const char* failure;
    };
    const Case cases[] = {
        {"tap menu Shop/button\n", nullptr, "the scene shows no \"Shop\""},
        {"tap menu Menu/panel/target\n", nullptr, "no \"target\" below \"Menu/panel\""},
        {"press menu Menu/button/label\n", nullptr, "no \"label\" below \"Menu/button\""},
        {"tap menu Menu//button\n", nullptr,
         "malformed path \"Menu//button\": every name between slashes is needed"},
        {"tap menu Menu/button\n", panel,
         "\"Menu/button\" is hidden: \"panel\" above it is invisible"},
        {"tap menu Menu/button\n", button, "\"Menu/button\" is hidden"},
        {"drag menu Menu/button to menu Menu/nothing\n", nullptr, "no \"nothing\" below \"Menu\""},
        {"drag menu Menu/button to corner 1 2\n", nullptr,
         "a place is: object NAME | tile X Y | screen X Y | menu PATH"},
        {"drag menu Menu/button from menu Menu/target\n", nullptr,
         "drag takes: menu PATH to PLACE"},
        {"press object truck\n", nullptr, "press takes: menu PATH"},
        {"release\n", nullptr, "release without a press: the finger is up"},
    };
    for (const Case& c : cases) {
        // Undoes what the case before hid; otherwise a later case would fail for the wrong reason.
        panel->setVisible(true);
        button->setVisible(true);
        if (c.hidden) c.hidden->setVisible(false);
        trace = Trace{};
        std::string output;
        EXPECT_FALSE(play(c.script, &output)) << c.script;
        // The newline makes the reason match to its end: without it, "is hidden" would also accept
        // the longer message that blames the panel.
        EXPECT_NE(output.find(std::string("failed: ") + c.failure + "\n"), std::string::npos)
            << c.script << output;
        // This covers the drags whose first place is good but whose second is not: both are
        // settled before the finger goes down.
        EXPECT_TRUE(trace.kinds.empty()) << c.script;
    }
}

// One finger: a second touch while it is held is refused, and so is a script
// that leaves it down.
TEST_F(MenuTouchTest, AHeldFingerMustBeReleasedBeforeAnotherTouchAndByTheEnd) {
    std::string output;
    EXPECT_FALSE(play("press menu Menu/button\ntap menu Menu/target\nrelease\n", &output));
    EXPECT_NE(output.find("failed: the finger is still down since line 1: release it first"),
              std::string::npos)
        << output;
    // The runner of that script is gone; the dispatcher still holds the touch.
    release(buttonCentre);

    trace = Trace{};
    EXPECT_FALSE(play("wait 0.1\npress menu Menu/button\n", &output));
    EXPECT_NE(output.find("failed: the script ends with the finger down since line 2"),
              std::string::npos)
        << output;
    // No "ended": a failing script does not lift the finger itself, hence the release by hand
    // below.
    EXPECT_EQ(trace.kinds, (std::vector<std::string>{"began"}));
    release(buttonCentre);
}

TEST_F(MenuTouchTest, TheFingerOfTestsTouchesMenusByTheSamePaths) {
    ASSERT_TRUE(tapMenuChild("Menu/button"));
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(trace.began, buttonCentre);

    trace = Trace{};
    ASSERT_TRUE(dragMenuChild("Menu/button", targetCentre, 4));
    EXPECT_EQ(trace.began, buttonCentre);
    // Exactly the number of steps asked for, where the script's drag promises only a minimum.
    EXPECT_EQ(trace.moves, 4);
    EXPECT_EQ(trace.ended, targetCentre);

    Vec2 at;
    // Hands back the point it touched, which the release needs to lift the finger at the same
    // place.
    ASSERT_TRUE(pressMenuChild("Menu/target", &at));
    EXPECT_EQ(at, targetCentre);
    release(at);

    EXPECT_EQ(farmtest::findMenuChild("Menu/target"), target);
    trace = Trace{};
    // The helper reports a failure of its own besides returning false. The outer macro expects
    // exactly one nonfatal failure containing this text and keeps it from failing the test.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(tapMenuChild("Menu/panel/target")),
                            "menu Menu/panel/target: no \"target\" below \"Menu/panel\"");
    EXPECT_TRUE(trace.kinds.empty());
}

}  // namespace
