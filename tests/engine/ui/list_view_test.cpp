#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::Vec2;
using eng::ui::Button;
using eng::ui::ListView;
using eng::ui::Widget;
using ListViewTest = farmtest::UiTest;
using Events = std::vector<std::string>;

struct TakeOverCase {
    const char* label;
    std::vector<Vec2> moves;  // from the press point; the release is at the last
    Events rowSees;
    float scrolled;  // how far the content moved up
};

// A 300-high list of six 100-high rows (a shop list), each with a
// touchable icon filling its left half.
TEST_F(ListViewTest, ListViewTakesTheTouchOverFromItsRowWhichSeesCancelled) {
    const float threshold = ListView::TAKE_OVER_DISTANCE;
    const TakeOverCase cases[] = {
        {"tap", {}, {"began", "ended"}, 0},
        {"jitter under the threshold", {Vec2(0, threshold - 1)}, {"began", "moved", "ended"}, 0},
        {"drag up", {Vec2(0, 30), Vec2(0, 60)}, {"began", "moved", "moved", "cancelled"}, 60},
        // Dragging an item out of the list sideways: the drop comes as a cancel.
        {"drag out sideways",
         {Vec2(-80, 0), Vec2(-300, 5)},
         {"began", "moved", "moved", "cancelled"},
         5},
    };
    for (const TakeOverCase& c : cases) {
        SCOPED_TRACE(c.label);
        ListView* list = ListView::create();
        list->setContentSize(eng::Size(400, 300));
        list->setPosition(Vec2(400, 100));
        for (int i = 0; i < 6; ++i) {
            Widget* row = Widget::create();
            row->setContentSize(eng::Size(400, 100));
            Button* icon = Button::create();
            icon->setName("item_icon");
            icon->ignoreContentAdaptWithSize(false);
            icon->setContentSize(eng::Size(200, 100));
            icon->setPosition(Vec2(100, 50));
            row->addChild(icon);
            list->pushBackCustomItem(row);
        }
        list->setPropagateTouchEvents(false);
        scene->addChild(list);
        list->forceDoLayout();
        float top = list->getInnerContainerPosition().y;
        EXPECT_EQ(top, -300.0f);  // the first row shows at the top

        Events seen;
        record(static_cast<Widget*>(list->getItem(1)->getChildByName("item_icon")), &seen);
        Vec2 press(500, 250);  // the second row's icon
        UiTest::press(press);
        for (const Vec2& move : c.moves) drag(press + move);
        release(press + (c.moves.empty() ? Vec2::ZERO : c.moves.back()));
        EXPECT_EQ(seen, c.rowSees);
        EXPECT_EQ(list->getInnerContainerPosition().y - top, c.scrolled);
        list->removeFromParent();
    }
}

}  // namespace
