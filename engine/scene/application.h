#pragma once

namespace eng {

// What the host calls on the game: launch, then background and foreground
// notifications. The game stops and starts the frame loop itself.
class Application {
public:
    virtual ~Application() = default;

    // Asked once, before the drawing surface exists.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
