#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"

namespace farmtest {

// One finger (pointer 0) on the director's event dispatcher, in design
// points; fixtures derive from it to touch their scenes.
struct OneFinger {
    static void press(const eng::Vec2& at) { dispatcher()->touchBegan(0, at); }
    static void drag(const eng::Vec2& to) { dispatcher()->touchMoved(0, to); }
    static void release(const eng::Vec2& at) { dispatcher()->touchEnded(0, at); }
    static void tap(const eng::Vec2& at) {
        press(at);
        release(at);
    }

    // The same on a menu's node named by its path (findMenuChild of
    // menu_touch.h), at the middle of its box: pressed where it shows (the
    // point in at, for the release), tapped, or dragged from it to a point
    // in even steps and released there. False, touching nothing, after a
    // test failure when the node is missing or hidden. Defined in
    // menu_touch.cpp: a test that uses them links farm_menu_test_support.
    static bool pressMenuChild(const std::string& path, eng::Vec2* at = nullptr);
    static bool tapMenuChild(const std::string& path);
    static bool dragMenuChild(const std::string& path, const eng::Vec2& to, int steps = 10);

private:
    static eng::EventDispatcher* dispatcher() {
        return eng::Director::getInstance()->getEventDispatcher();
    }
};

}  // namespace farmtest
