#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/events/event_dispatcher.h"
#include "engine/window/window_host.h"
#include "engine/window/window_input.h"
#include "tests/engine/window/window_fixture.h"
#include "tests/game/world/camera_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

// The camera over the map driven by the mouse in a real window, through SDL's
// queue and the window's input. The window is 320 x 240 pixels showing a
// design area of the same size, so pixel (x, y) is design point (x, 240 - y).
class MapWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        draw();
        camera = placeCamera(scene, "phone");
        ASSERT_NE(camera.layer, nullptr);
        host()->pumpEvents();
        frame();
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        if (!IsSkipped()) director()->getEventDispatcher()->removeAllEventListeners();
        WindowTest::TearDown();
        clearCamera();
    }

    // The pumped input, then a frame of 1/60 s on both clocks.
    void frame() {
        host()->pumpEvents();
        clock.advanceMicros(16667);
        draw();
    }
    // A held-button drag, one motion a frame: slow enough not to fling.
    void dragMouse(int fromX, int fromY, int toX, int toY, int steps) {
        button(SDL_MOUSEBUTTONDOWN, fromX, fromY);
        frame();
        for (int i = 1; i <= steps; ++i) {
            motion(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
            frame();
        }
        button(SDL_MOUSEBUTTONUP, toX, toY);
        frame();
    }

    eng::ManualClock clock{1000000000000};
    eng::ScopedClock installed{&clock};
    SilentSavePoint savePoint;
    CameraNodes camera;
};

TEST_F(MapWindowTest, ALeftButtonDragPansTheMap) {
    const Vec2 start = camera.layer->getPosition();
    dragMouse(100, 120, 160, 90, 30);
    const Vec2 moved = camera.layer->getPosition() - start;
    EXPECT_NEAR(moved.x, 60.0f, 0.01f);
    EXPECT_NEAR(moved.y, 30.0f, 0.01f);
}

TEST_F(MapWindowTest, ACtrlDragZoomsAboutTheWindowCentre) {
    const float scale = camera.layer->getScale();
    const Vec2 underCentre = camera.mapRoot->convertToNodeSpace({160, 120});
    SDL_SetModState(KMOD_LCTRL);
    dragMouse(180, 120, 260, 120, 20);
    EXPECT_GT(camera.layer->getScale(), scale + 0.1f);
    const Vec2 now = camera.mapRoot->convertToNodeSpace({160, 120});
    EXPECT_NEAR(now.x, underCentre.x, 0.01f);
    EXPECT_NEAR(now.y, underCentre.y, 0.01f);
}

// A notch is one pinch through the map's pinch rule: a fixed number of zoom
// steps about the window centre, in or out alike, whatever the mouse is over.
TEST_F(MapWindowTest, EachWheelNotchZoomsInOrOutByTheSameSteps) {
    auto turnWheel = [this](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            SDL_Event event{};
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = notches > 0 ? 1 : -1;
            event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            event.wheel.mouseX = 200;
            event.wheel.mouseY = 90;
            push(event);
            frame();
        }
    };
    const float start = camera.layer->getScale();
    const Vec2 underCentre = camera.mapRoot->convertToNodeSpace({160, 120});
    const float perNotch = 2 * eng::WindowInput::WHEEL_SPREADS_PER_NOTCH * 0.015f;

    turnWheel(3);
    EXPECT_NEAR(camera.layer->getScale(), start + 3 * perNotch, 1e-4f);
    const Vec2 now = camera.mapRoot->convertToNodeSpace({160, 120});
    EXPECT_NEAR(now.x, underCentre.x, 0.01f);
    EXPECT_NEAR(now.y, underCentre.y, 0.01f);

    turnWheel(-5);
    EXPECT_NEAR(camera.layer->getScale(), start - 2 * perNotch, 1e-4f);
}

}  // namespace
}  // namespace farmtest
