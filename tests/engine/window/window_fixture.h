#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "tests/engine/render/render_fixture.h"

namespace eng {
class GLRenderBackend;
class WindowHost;
}  // namespace eng

namespace farmtest {

// PNG file bytes; `pixel(x, y)` gives the colour of each pixel, rows from
// the top.
std::string pngBytes(int width, int height, const std::function<eng::Color4B(int, int)>& pixel);

// Columns and rows of a frame, from the bottom-left like design points; an
// empty box has max < min.
struct PixelBox {
    int minX = 0;
    int minY = 0;
    int maxX = -1;
    int maxY = -1;
    bool empty() const { return maxX < minX; }
};

// One real window (320 x 240 pixels, a design area of the same size) shared
// by the tests of a program, drawing the render fixture's scene on a black
// frame. Skipped where no display exists.
class WindowTest : public RenderTest {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 240;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs one frame through the window's backend and reads it back.
    void draw();
    // The colour drawn at a pixel, x and y from the bottom-left.
    eng::Color4B at(int x, int y) const;
    // The smallest box holding every pixel for which `keep` is true.
    PixelBox boxOf(const std::function<bool(const eng::Color4B&)>& keep) const;
    // Pixels that are not the black of an empty frame.
    PixelBox drawnBox() const;
    int drawnCount() const;

    void writePng(const std::string& name, int width, int height,
                  const std::function<eng::Color4B(int, int)>& pixel) const {
        root.write(name, pngBytes(width, height, pixel));
    }
    // Input through SDL's queue, as the window system would deliver it; the
    // host's next pumpEvents hands it to the engine. Pixels from the top-left.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void button(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    // A move with the left button held.
    static void motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
        push(event);
    }
    static eng::GLRenderBackend* backend();
    static eng::WindowHost* host();
    // "background" and "foreground", as the host sent the application there.
    static std::vector<std::string>& applicationNotes();

    std::vector<unsigned char> pixels;  // RGBA rows from the top
};

// Colours within a small tolerance: GL rounding differs by a step or two.
::testing::AssertionResult near(const eng::Color4B& actual, const eng::Color4B& expected,
                                int tolerance = 3);

}  // namespace farmtest
