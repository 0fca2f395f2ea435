#pragma once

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

private:
    static eng::EventDispatcher* dispatcher() {
        return eng::Director::getInstance()->getEventDispatcher();
    }
};

}  // namespace farmtest
