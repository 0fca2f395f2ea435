/*
 * Pushes SDL events into the queue, lets the host pump them, and compares what the engine's
 * listeners received with the expected list. SetUp() attaches a touch and a keyboard listener to
 * the scene, and both write into `seen` as text lines, so one comparison checks kind, touch id,
 * position and order together. Typed text and window changes take other routes and are checked
 * through a keyboard client and the application's notes. Nothing arrives until pumpEvents() is
 * called, so each test pushes first and pumps afterwards.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/ui/soft_keyboard.h"
#include "engine/window/window_host.h"
#include "tests/engine/window/window_fixture.h"

namespace farmtest {
namespace {

// Input injected through SDL's queue, as the window system would deliver it,
// and what reaches the engine. The window is 320 x 240 pixels showing a design
// area of the same size, so pixel (x, y) is design point (x, 240 - y).
class WindowInputTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp() only returns from that method. Without this check draw()
        // would go on to use a host that is null.
        if (IsSkipped()) return;
        draw();  // the scene starts running
        auto* touches = eng::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            // The comma expression records the touch and then returns true, which claims it; the
            // moved and ended lines the tests expect depend on that.
            return note("began", t), true;
        };
        touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) { note("moved", t); };
        touches->onTouchEnded = [this](eng::Touch* t, eng::Event*) { note("ended", t); };
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            seen.push_back("key down " + std::to_string(static_cast<int>(code)));
        };
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            seen.push_back("key up " + std::to_string(static_cast<int>(code)));
        };
        eng::EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
        host()->pumpEvents();  // whatever the window system queued so far
        seen.clear();
    }
    void TearDown() override {
        // SDL keeps the modifier state for the whole process, so the Ctrl set by the pinch test
        // would otherwise turn later drags into pinches.
        SDL_SetModState(KMOD_NONE);
        WindowTest::TearDown();
    }

    // Writes lines such as "began 0 (50, 200)". Coordinates are rounded to whole points, so the
    // expected lists need no fractions, and snprintf cuts off a line that would not fit.
    bool note(const char* phase, eng::Touch* touch) {
        char line[64];
        std::snprintf(line, sizeof(line), "%s %d (%.0f, %.0f)", phase, touch->getID(),
                      touch->getLocation().x, touch->getLocation().y);
        seen.emplace_back(line);
        return true;
    }
    // Only the key symbol is filled in; the scancode and modifiers stay zero.
    static void key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        push(event);
    }

    std::vector<std::string> seen;
};

TEST_F(WindowInputTest, LeftButtonDragIsTouchZero) {
    // The flip shows in y: window row 40 becomes 240 - 40 = 200, and row 60 becomes 180. Touch 0
    // keeps its id through all three phases.
    button(SDL_MOUSEBUTTONDOWN, 50, 40);
    motion(70, 60);
    button(SDL_MOUSEBUTTONUP, 90, 60);
    host()->pumpEvents();

    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 (50, 200)", "moved 0 (70, 180)",
                                              "ended 0 (90, 180)"}));
}

// The press point is the centre; touch 1 mirrors the mouse about it.
TEST_F(WindowInputTest, CtrlDragPinchesAboutThePressPoint) {
    // A mouse event has no modifier field, so Ctrl has to be set in SDL's own state before the
    // events are pumped.
    SDL_SetModState(KMOD_LCTRL);
    // The press alone yields no touch; both begin at the first move. That move to x 180 puts touch
    // 1 at 2 * 160 - 180 = 140. The second, to window (200, 100), is design point (200, 140),
    // mirrored to (120, 100), and the release ends both where they are.
    button(SDL_MOUSEBUTTONDOWN, 160, 120);
    motion(180, 120);
    motion(200, 100);
    button(SDL_MOUSEBUTTONUP, 200, 100);
    host()->pumpEvents();

    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 (180, 120)", "began 1 (140, 120)",
                                              "moved 0 (200, 140)", "moved 1 (120, 100)",
                                              "ended 0 (200, 140)", "ended 1 (120, 100)"}));
}

// Each notch is a pinch of its own: an opening wide enough to be recognised,
// then further spreads (or closes) that are what zooms the map.
TEST_F(WindowInputTest, EachWheelNotchIsASyntheticPinchAboutTheMouse) {
    // Both touches start 100 from the mouse, then spread to 120, 126 and 132.
    const std::vector<std::string> in = {
        "began 0 (260, 120)", "began 1 (60, 120)", "moved 0 (280, 120)", "moved 1 (40, 120)",
        "moved 0 (286, 120)", "moved 1 (34, 120)", "moved 0 (292, 120)", "moved 1 (28, 120)",
        "ended 0 (292, 120)", "ended 1 (28, 120)"};
    // The closing distances are the inverse of the opening ones: 100 * 100 / 120 is about 83, then
    // 79 and 76, so a notch out undoes the scale of a notch in.
    const std::vector<std::string> out = {
        "began 0 (260, 120)", "began 1 (60, 120)", "moved 0 (243, 120)", "moved 1 (77, 120)",
        "moved 0 (239, 120)", "moved 1 (81, 120)", "moved 0 (236, 120)", "moved 1 (84, 120)",
        "ended 0 (236, 120)", "ended 1 (84, 120)"};
    // Two notches in one event give two complete pinches, each with its own began and ended, not
    // one wider pinch.
    std::vector<std::string> twiceIn = in;
    twiceIn.insert(twiceIn.end(), in.begin(), in.end());
    struct Case {
        int y;
        Uint32 direction;
        std::vector<std::string> touches;
    };
    // A flipped wheel reports the opposite sign, so -1 flipped must match 1 normal. Zero notches
    // must produce no touch at all.
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, in},   {-1, SDL_MOUSEWHEEL_NORMAL, out},
        {-1, SDL_MOUSEWHEEL_FLIPPED, in}, {2, SDL_MOUSEWHEEL_NORMAL, twiceIn},
        {0, SDL_MOUSEWHEEL_NORMAL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " direction " << c.direction);
        seen.clear();
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = c.y;
        event.wheel.direction = c.direction;
        // The event carries its own mouse position, so the pinch centre does not depend on where
        // the real pointer is.
        event.wheel.mouseX = 160;
        event.wheel.mouseY = 120;
        push(event);
        host()->pumpEvents();
        EXPECT_EQ(seen, c.touches);
    }
}

TEST_F(WindowInputTest, EscapeIsTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    host()->pumpEvents();

    int back = static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(seen, (std::vector<std::string>{"key down " + std::to_string(back),
                                              "key up " + std::to_string(back)}));
}

// Puts every call into one string, with markers for the keys that are not text, so a single
// comparison also checks their order.
class TypedInto : public eng::ui::KeyboardClient {
public:
    void keyboardInsertText(const std::string& text) override { typed += text; }
    void keyboardDeleteBackward() override { typed += "<del>"; }
    void keyboardReturn() override { typed += "<return>"; }
    void keyboardDismissed() override {}
    std::string typed;
};

TEST_F(WindowInputTest, TypedTextReachesTheFocusedInputOnly) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes and the terminator, well within SDL's fixed text array. The letter outside ASCII
    // takes two of them, which must arrive unsplit.
    std::strcpy(text.text.text, "h\xc3\xa9");
    push(text);  // nothing holds the keyboard yet: dropped
    host()->pumpEvents();

    TypedInto box;
    eng::ui::SoftKeyboard::getInstance()->attach(&box);
    push(text);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_RETURN);
    host()->pumpEvents();
    // The keyboard was given the address of a local object, so it has to let go before `box`
    // leaves scope.
    eng::ui::SoftKeyboard::getInstance()->reset();

    // The text appears once: the copy pushed before attach() was not kept for the client that came
    // later.
    EXPECT_EQ(box.typed, "h\xc3\xa9<del><return>");
}

TEST_F(WindowInputTest, MinimisingSendsTheApplicationToTheBackgroundOnce) {
    // The application object is shared by all tests of the program, so notes from earlier ones may
    // still be there.
    applicationNotes().clear();
    // Each change is sent twice, and the repeat must add no second note.
    for (Uint8 change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                         SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        push(event);
    }
    host()->pumpEvents();

    EXPECT_EQ(applicationNotes(), (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
}  // namespace farmtest
