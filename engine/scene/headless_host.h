#pragma once

namespace eng {

class Application;

// Drives an application without a window: launch, frames of a chosen dt,
// background and foreground. Deterministic: it never sleeps or reads a clock.
class HeadlessHost {
public:
    explicit HeadlessHost(Application* application) : _application(application) {}

    // False when the application refused to launch.
    bool launch();
    void step(float dt);
    // Runs up to `frames` frames; stops early once the director was ended.
    // Returns the number of frames run.
    int run(int frames, float dt);
    void enterBackground();
    void enterForeground();

private:
    Application* _application;
};

}  // namespace eng
