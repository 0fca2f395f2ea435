// Headless run of the engine: launches a demo application, steps frames of
// 1/60 s until the demo ends itself, and prints what happened.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/demo_scene.h"
#include "engine/core/log.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/headless_host.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrameLimit = 600;

class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create("ZEL_P1"));
        director->getOpenGLView()->setDesignResolutionSize(1280, 720,
                                                           eng::ResolutionPolicy::NO_BORDER);
        director->setAnimationInterval(kFrameSeconds);
        eng::Size win = director->getWinSize();
        eng::log("getWinSize: %f, %f", win.width, win.height);
        eng::Size visible = director->getVisibleSize();
        eng::log("getVisibleSize: %f, %f", visible.width, visible.height);

        DemoScene* scene = DemoScene::create();
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override {
        eng::Director::getInstance()->startAnimation();
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frameLimit = kFrameLimit;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frameLimit = std::atoi(argv[i + 1]);
    }

    DemoApplication application;
    eng::HeadlessHost host(&application);
    if (!host.launch()) {
        std::fprintf(stderr, "farm_demo: launch failed\n");
        return 1;
    }
    int frames = host.run(frameLimit, kFrameSeconds);
    bool ended = eng::Director::getInstance()->isEndRequested();
    std::printf("ran %d frames (%.2f s of frame time); %s\n", frames, frames * kFrameSeconds,
                ended ? "the demo ended itself" : "frame limit reached");
    eng::Director::getInstance()->reset();
    return ended ? 0 : 2;
}
