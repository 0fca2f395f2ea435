// Opens one of the developer scenes, which nothing in the game reaches: in a
// window where a display exists, headless otherwise (or with --headless).
//
//   farm_dev_scenes --scene touch|highlight [--headless] [--frames N] [--res DIR]
//
// touch:     two icons glide across; a touch says whether it caught the one
//            with a physics outline.
// highlight: the barn's skeleton with its white highlight beside a plain one;
//            a touch turns the highlight off and on.
// In a window the scene runs until the window is closed, or for N frames when
// given; headless it runs N frames (120 by default) and prints the count.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/design_view.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/headless_host.h"
#include "engine/scene/scene.h"
#include "engine/window/window_host.h"
#include "game/app/floor_wiring.h"
#include "game/app/highlight_test_scene.h"
#include "game/app/touch_test_scene.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kHeadlessFrames = 120;

eng::Scene* createScene(const std::string& name) {
    if (name == "touch") return TouchTestScene::createScene();
    if (name == "highlight") return HighlightTestScene::createScene();
    return nullptr;
}

class DevScenesApplication : public eng::Application {
public:
    explicit DevScenesApplication(std::string scene) : _scene(std::move(scene)) {}

    bool applicationDidFinishLaunching() override {
        eng::Director* director = setUpDesignView(kFrameSeconds);
        eng::Scene* scene = createScene(_scene);
        // A scene whose layer could not be made holds nothing.
        if (!scene || scene->getChildren().empty()) {
            std::fprintf(stderr, "farm_dev_scenes: scene \"%s\" could not be made\n",
                         _scene.c_str());
            return false;
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::string _scene;
};

struct Options {
    std::string scene;
    bool headless = false;
    int frames = 0;
    std::string resources = FARM_RES_DIR;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--scene") == 0 && hasValue) {
            options->scene = argv[++i];
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            options->headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options->frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--res") == 0 && hasValue) {
            options->resources = argv[++i];
        } else {
            std::fprintf(stderr, "farm_dev_scenes: unknown option %s\n", argv[i]);
            return false;
        }
    }
    return options->scene == "touch" || options->scene == "highlight";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: farm_dev_scenes --scene touch|highlight [--headless] [--frames N] "
                     "[--res DIR]\n");
        return 2;
    }
    wireFloors();
    eng::FileUtils::getInstance()->setResourceRoot(options.resources);
    DevScenesApplication application(options.scene);
    int status = 0;
    if (!options.headless) {
        eng::WindowHost host(&application, eng::WindowOptions{"Farm developer scenes", 1280, 720});
        if (host.isOpen()) {
            status = host.launch() ? 0 : 1;
            if (status == 0) host.run(options.frames);
            eng::Director::getInstance()->reset();
            return status;
        }
        std::printf("no display: running headless\n");
    }
    eng::HeadlessHost host(&application);
    if (!host.launch()) {
        eng::Director::getInstance()->reset();
        return 1;
    }
    const int frames =
        host.run(options.frames > 0 ? options.frames : kHeadlessFrames, kFrameSeconds);
    std::printf("ran %d frames of the %s scene\n", frames, options.scene.c_str());
    eng::Director::getInstance()->reset();
    return status;
}
