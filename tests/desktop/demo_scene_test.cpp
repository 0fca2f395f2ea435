#include "desktop/demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/gl_view.h"
#include "engine/window/gl_render_backend.h"
#include "tests/engine/window/window_fixture.h"

namespace farmtest {
namespace {

// The demo's 1280 x 720 design area shown whole in the 320 x 240 test
// window: a quarter of its size, with 30-pixel bands above and below.
class DemoSceneTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        eng::GLView* view = director()->getOpenGLView();
        view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::SHOW_ALL);
        backend()->setView(*view);
        director()->replaceScene(DemoScene::create(false));
    }
    eng::Color4B atDesign(float x, float y) const {
        return at(static_cast<int>(x / 4), static_cast<int>(30 + y / 4));
    }
};

TEST_F(DemoSceneTest, DrawsSkyFieldTractorWindmillAndTitle) {
    draw();

    EXPECT_TRUE(near(atDesign(200, 600), eng::Color4B(120, 190, 235, 255)));  // sky
    EXPECT_TRUE(near(atDesign(1100, 100), eng::Color4B(95, 160, 60, 255)));   // field
    EXPECT_TRUE(near(atDesign(100, 230), eng::Color4B(204, 38, 26, 255)));    // tractor body
    EXPECT_TRUE(near(atDesign(900, 350), eng::Color4B(235, 230, 217, 255)));  // windmill tower
    EXPECT_TRUE(near(at(10, 10), eng::Color4B(0, 0, 0, 255)));                // the band below
    // White text: the title in the top middle, the crop's label low down,
    // and nothing between them.
    int titleMinX = WIDTH;
    int titleMaxX = -1;
    int whiteBetween = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            eng::Color4B c = at(x, y);
            if (c.r < 250 || c.g < 250 || c.b < 250) continue;
            if (y > 30 + 600 / 4) {
                titleMinX = std::min(titleMinX, x);
                titleMaxX = std::max(titleMaxX, x);
            } else if (y > 30 + 100 / 4) {
                ++whiteBetween;
            }
        }
    }
    EXPECT_GT(titleMinX, 100);
    EXPECT_LT(titleMaxX, 220);
    EXPECT_GT(titleMaxX - titleMinX, 40);
    EXPECT_EQ(whiteBetween, 0);
}

TEST_F(DemoSceneTest, TractorIsDrawnWhereItHasDriven) {
    draw();
    for (int i = 0; i < 60; ++i) director()->mainLoop(1.0f / 60.0f);  // one second: 300 points
    pixels = backend()->readPixels();

    EXPECT_FALSE(near(atDesign(100, 230), eng::Color4B(204, 38, 26, 255)));
    EXPECT_TRUE(near(atDesign(400, 230), eng::Color4B(204, 38, 26, 255)));
}

}  // namespace
}  // namespace farmtest
