// Runs the engine's demo scene: in a window where a display exists, headless
// otherwise (or with --headless).
//
//   farm_demo [--headless] [--frames N] [--screenshot FILE] [--res DIR]
//
// Headless, it steps frames of 1/60 s until the demo ends itself (at most
// N, 600 by default) and prints what happened. In a window the scene runs
// until the window is closed or Escape is pressed, or for N frames when
// given; --screenshot writes the last frame as PNG.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "desktop/demo_scene.h"
#include "desktop/design_view.h"
#include "desktop/desktop_application.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/headless_host.h"
#include "engine/scene/renderer.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/sdl_audio_backend.h"
#include "engine/window/window_host.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrameLimit = 600;

class DemoApplication : public DesktopApplication {
public:
    explicit DemoApplication(bool endsItself) : _endsItself(endsItself) {}

    bool applicationDidFinishLaunching() override {
        eng::Director* director = setUpDesignView(kFrameSeconds);
        eng::Size win = director->getWinSize();
        eng::log("getWinSize: %f, %f", win.width, win.height);
        eng::Size visible = director->getVisibleSize();
        eng::log("getVisibleSize: %f, %f", visible.width, visible.height);

        DemoScene* scene = DemoScene::create(_endsItself);
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }

private:
    bool _endsItself;
};

struct Options {
    bool headless = false;
    int frames = 0;  // 0: the mode's default
    std::string screenshot;
    std::string resources = FARM_RES_DIR;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--res") == 0 && hasValue) {
            options.resources = argv[++i];
        } else {
            std::fprintf(stderr, "farm_demo: unknown option %s\n", argv[i]);
        }
    }
    return options;
}

int runHeadless(const Options& options) {
    DemoApplication application(true);
    eng::HeadlessHost host(&application);
    if (!host.launch()) {
        std::fprintf(stderr, "farm_demo: launch failed\n");
        return 1;
    }
    int frameLimit = options.frames > 0 ? options.frames : kFrameLimit;
    int frames = host.run(frameLimit, kFrameSeconds);
    bool ended = eng::Director::getInstance()->isEndRequested();
    std::printf("ran %d frames (%.2f s of frame time); %s\n", frames, frames * kFrameSeconds,
                ended ? "the demo ended itself" : "frame limit reached");
    return ended ? 0 : 2;
}

int runWindow(eng::WindowHost& host, const Options& options) {
    if (!host.launch()) {
        std::fprintf(stderr, "farm_demo: launch failed\n");
        return 1;
    }
    int frames = 0;
    if (options.frames > 0) {
        // run(0) has no limit, so a single frame skips the first part.
        if (options.frames > 1) frames = host.run(options.frames - 1);
        if (!options.screenshot.empty()) host.requestScreenshot(options.screenshot);
        frames += host.run(1);
    } else {
        frames = host.run();
    }
    std::printf("ran %d frames in a window; the last drew %zu commands in %d draw calls\n", frames,
                eng::Director::getInstance()->getRenderer()->getCommandCount(),
                host.getBackend()->getDrawCallCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    eng::FileUtils::getInstance()->setResourceRoot(options.resources);

    int status = 0;
    if (!options.headless) {
        DemoApplication application(false);
        eng::WindowHost host(&application, eng::WindowOptions{"Farm demo", 1280, 720});
        if (host.isOpen()) {
            eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::SdlAudioBackend>());
            status = runWindow(host, options);
            eng::Director::getInstance()->reset();
            eng::AudioEngine::getInstance()->setBackend(nullptr);
            return status;
        }
        std::printf("no display: running headless\n");
    }
    status = runHeadless(options);
    eng::Director::getInstance()->reset();
    return status;
}
