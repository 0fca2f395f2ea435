/*
 * Plays scripted finger gestures against widgets in a scene and compares the events that come out
 * with the expected order. Each test places buttons alone or as rows of a scrolling list, attaches
 * a recorder, listener or callback, then runs press, drag and release, or tap for a whole touch.
 * Events start at the touched button and climb through its widget ancestors, where a list may take
 * the touch over and turn the button's ending into a cancel. Touch points are worked out by hand
 * from the builders' positions, so sizes and coordinates must change together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::Node;
using eng::Vec2;
using eng::ui::Button;
using eng::ui::ListView;
using eng::ui::TouchEventType;
using eng::ui::Widget;
using Events = std::vector<std::string>;

// A widget ancestor that notes what reaches its intercept hook.
class InterceptRecorder : public Widget {
public:
    static InterceptRecorder* create() { return eng::createAutoreleased<InterceptRecorder>(); }
    // Notes the event as sender name and enum number, such as "button_1:1" for a move, then hands
    // it to the base so that recording does not replace the widget's own handling.
    void interceptTouchEvent(TouchEventType type, Widget* sender, eng::Touch* touch) override {
        heard.push_back(sender->getName() + ":" + std::to_string(static_cast<int>(type)));
        Widget::interceptTouchEvent(type, sender, touch);
    }
    Events heard;
};

class WidgetTouchTest : public farmtest::UiTest {
protected:
    // A 100 x 100 button centred at `at`.
    Button* button(const std::string& name, const Vec2& at) {
        Button* b = Button::create();
        b->setName(name);
        // Switched off before the size is set, so that the button keeps the 100 x 100 the tests
        // aim at instead of a size taken from its content.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(eng::Size(100, 100));
        b->setPosition(at);
        return b;
    }

    // A 200 x 300 list at (500, 200) of four 200 x 100 rows, each holding a
    // touchable button filling it; row 0 shows at the top.
    ListView* listOfRows() {
        ListView* list = ListView::create();
        list->setName("list");
        list->setContentSize(eng::Size(200, 300));
        // With its lower left corner at y 200 the list's top is at 500, so row 0 spans 400..500
        // and its centre is 450, the figure rowCentre starts from.
        list->setPosition(Vec2(500, 200));
        for (int i = 0; i < 4; ++i) {
            Widget* row = Widget::create();
            row->setName("row_" + std::to_string(i));
            row->setContentSize(eng::Size(200, 100));
            Button* b = button("button_" + std::to_string(i), Vec2(100, 50));
            row->addChild(b);
            list->pushBackCustomItem(row);
        }
        // Places the rows at once, so a test can aim at them without running a frame first.
        list->forceDoLayout();
        return list;
    }

    // Row i's centre in world points while the list shows its top.
    static Vec2 rowCentre(int i) { return Vec2(600, 450 - 100.0f * i); }

    // Pairs an index with the name given at building time, so it holds only while no row has been
    // removed: without row 0, item 0 holds button_1 and a search for button_0 finds nothing.
    static Widget* rowButton(ListView* list, int i) {
        return static_cast<Widget*>(
            list->getItem(i)->getChildByName("button_" + std::to_string(i)));
    }
};

struct HitCase {
    const char* label;
    std::function<void(Node* parent, Button* target)> arrange;
    Vec2 point;
    bool claims;
};

TEST_F(WidgetTouchTest, HitTestNeedsVisibleAncestorsThePointAndEveryClippingAncestor) {
    const HitCase cases[] = {
        {"inside", [](Node*, Button*) {}, Vec2(200, 200), true},
        {"on the edge", [](Node*, Button*) {}, Vec2(250, 250), true},
        {"outside", [](Node*, Button*) {}, Vec2(251, 200), false},
        {"hidden", [](Node*, Button* b) { b->setVisible(false); }, Vec2(200, 200), false},
        {"hidden ancestor", [](Node* p, Button*) { p->setVisible(false); }, Vec2(200, 200), false},
        {"touch off", [](Node*, Button* b) { b->setTouchEnabled(false); }, Vec2(200, 200), false},
        // Popping in from scale 0 it has no inverse transform; (50, 50) would
        // pass a test made with an identity matrix instead.
        {"collapsed", [](Node*, Button* b) { b->setScale(0.0f); }, Vec2(50, 50), false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node* grandparent = Node::create();
        Node* parent = Node::create();
        grandparent->addChild(parent);
        Button* target = button("target", Vec2(200, 200));
        parent->addChild(target);
        scene->addChild(grandparent);
        // The grandparent is passed as the case's parent, so "hidden ancestor" hides a node two
        // levels above the button, not just its direct parent.
        c.arrange(grandparent, target);
        Events events;
        record(target, &events);
        tap(c.point);
        EXPECT_EQ(events, c.claims ? (Events{"began", "ended"}) : Events{});
        // Takes the button out before `events`, which the recorder was given by pointer, goes out
        // of scope, and clears the spot for the next case.
        grandparent->removeFromParent();
    }

    // A row scrolled out of its list's view is under the finger but clipped.
    ListView* list = listOfRows();
    scene->addChild(list);
    Events lastRow;
    record(rowButton(list, 3), &lastRow);
    // Row 3's centre is 450 - 300 = 150, below the list's lower edge at 200.
    tap(rowCentre(3));
    EXPECT_TRUE(lastRow.empty());
    // The four rows are 400 high in a view of 300, so at the bottom row 3 fills 200..300 and its
    // centre is 250.
    list->jumpToBottom();
    tap(Vec2(600, 250));
    EXPECT_EQ(lastRow, (Events{"began", "ended"}));
}

TEST_F(WidgetTouchTest, WidgetsSwallowUnlessToldNot) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Button* target = button("target", Vec2(200, 200));
    holder->addChild(target);
    int beneath = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&beneath](eng::Touch*, eng::Event*) {
        ++beneath;
        return true;
    };
    // Bound to the button's parent, the listener comes after the button, which is drawn in front,
    // and so hears only of touches the button lets through.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, holder);
    tap(Vec2(200, 200));
    EXPECT_EQ(beneath, 0);
    target->setSwallowTouches(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(beneath, 1);
}

// `stopsAt` names the widget that stops passing events on. `outerHears` uses the recorder's
// format, in which 0 is began, 1 moved and 3 cancelled.
struct PropagationCase {
    const char* label;
    const char* stopsAt;  // "" for none
    Events outerHears;
    Events buttonSees;
};

// outer (widget) / plain node / list / row / button, dragged 120 points up
// inside the list.
TEST_F(WidgetTouchTest, EventsClimbToWidgetAncestorsUntilPropagationIsOff) {
    const PropagationCase cases[] = {
        {"all on",
         "",
         {"button_1:0", "button_1:1", "button_1:1", "button_1:3"},
         {"began", "moved", "moved", "cancelled"}},
        // The list never hears of the finger, so it cannot take it over.
        {"row off", "row_1", {}, {"began", "moved", "moved", "ended"}},
        // The list takes over, but keeps the events to itself.
        {"list off", "list", {}, {"began", "moved", "moved", "cancelled"}},
    };
    for (const PropagationCase& c : cases) {
        SCOPED_TRACE(c.label);
        InterceptRecorder* outer = InterceptRecorder::create();
        outer->setContentSize(eng::Size(1280, 720));
        // A link that is no widget: the climb has to pass through it to reach `outer`.
        Node* plain = Node::create();
        outer->addChild(plain);
        ListView* list = listOfRows();
        list->getItem(3)->setContentSize(eng::Size(200, 400));  // room to scroll 120
        // Row 3 has grown since listOfRows laid the rows out; they now add up to 700. Row 1 keeps
        // its place because only the row below it changed.
        list->forceDoLayout();
        plain->addChild(list);
        scene->addChild(outer);
        // Wrapped in std::string to compare the text; two char pointers would compare addresses.
        if (std::string(c.stopsAt) == "row_1") list->getItem(1)->setPropagateTouchEvents(false);
        if (std::string(c.stopsAt) == "list") list->setPropagateTouchEvents(false);
        Events seen;
        Widget* target = rowButton(list, 1);
        record(target, &seen);
        Vec2 start = rowCentre(1);
        press(start);
        drag(start + Vec2(0, 30));
        drag(start + Vec2(0, 40));
        release(start + Vec2(0, 40));
        EXPECT_EQ(outer->heard, c.outerHears);
        EXPECT_EQ(seen, c.buttonSees);
        outer->removeFromParent();
    }
}

struct RemovalCase {
    const char* label;
    TouchEventType when;
    const char* what;  // "button", "row" or "list"
};

TEST_F(WidgetTouchTest, RemovingNodesFromInsideTheirOwnTouchCallbackIsSafe) {
    const RemovalCase cases[] = {
        {"button on began", TouchEventType::BEGAN, "button"},
        {"row on began", TouchEventType::BEGAN, "row"},
        {"row on moved", TouchEventType::MOVED, "row"},
        {"list on moved", TouchEventType::MOVED, "list"},
        {"row on ended", TouchEventType::ENDED, "row"},
        {"list on cancelled", TouchEventType::CANCELED, "list"},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.label);
        ListView* list = listOfRows();
        scene->addChild(list);
        Widget* target = rowButton(list, 0);
        std::string what = c.what;
        int calls = 0;
        // `what` is copied into the closure and is still read after a removal, so the button and
        // its listener have to outlive the callback that removes them.
        target->addTouchEventListener([&, what](eng::Ref* sender, TouchEventType type) {
            ++calls;
            if (type != c.when) return;
            auto* self = static_cast<Widget*>(sender);
            if (what == "button") self->removeFromParent();
            if (what == "row")
                list->removeItem(list->getIndex(static_cast<Widget*>(self->getParent())));
            if (what == "list") list->removeFromParent();
        });
        Vec2 start = rowCentre(0);
        // A drag of 30 lets the list take the touch over, which brings the cancel; 2 points are
        // too few for that, so the touch runs on to ended.
        bool cancelled = c.when == TouchEventType::CANCELED;
        press(start);
        drag(start + Vec2(0, cancelled ? 30 : 2));
        release(start + Vec2(0, cancelled ? 30 : 2));
        frame();  // frees what was removed
        // A removal may cut the gesture short, so the number of calls differs by case.
        EXPECT_GE(calls, 1);
        if (what == "list") {
            EXPECT_EQ(scene->getChildrenCount(), 0u);
            continue;
        }
        EXPECT_EQ(list->getItems().size(), what == "row" ? 3u : 4u);
        // The list still scrolls for the next finger.
        list->getItem(0)->setContentSize(eng::Size(200, 300));
        // With item 0 at 300 there is content to scroll: after a row removal the rows add up to
        // 500, where three rows of 100 would just fill the view.
        list->forceDoLayout();
        float before = list->getInnerContainerPosition().y;
        press(Vec2(600, 300));
        drag(Vec2(600, 340));
        release(Vec2(600, 340));
        EXPECT_GT(list->getInnerContainerPosition().y, before);
        list->removeFromParent();
    }
}

}  // namespace
