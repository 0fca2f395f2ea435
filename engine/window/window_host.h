#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/window/window_input.h"

struct SDL_Window;

namespace eng {

class Application;
class GLRenderBackend;

struct WindowOptions {
    std::string title = "Farm";
    int width = 1280;
    int height = 720;
};

// Runs an application in a desktop window: an SDL window with an OpenGL
// context, the GL backend behind the director's renderer, a wall-clock frame
// loop and mouse and keyboard input (see WindowInput). Minimising the window
// sends the application to the background; restoring brings it back.
// F12 writes a screenshot. One per process; main thread only.
class WindowHost {
public:
    // Asks the application for its context attributes and opens the window
    // now; isOpen() is false (logged) where no display or no GL context is
    // available, and the host then does nothing.
    WindowHost(Application* application, const WindowOptions& options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool isOpen() const { return _window != nullptr; }

    // Gives the application a view of the window's size and launches it;
    // false when it refused or the window is not open.
    bool launch();
    // Handles the pending window and input events; false once the window
    // was closed.
    bool pumpEvents();
    // One frame with the given dt, drawn and shown.
    void step(float dt);
    // Frames timed by the wall clock, at most one per animation interval,
    // until the window closes, the director ends, or `frames` ran (0: no
    // limit). Returns the frames run. The clock carries over from one call
    // to the next, so a caller running one frame at a time gets the same
    // pace and dt as one long run, its own work between frames included.
    int run(int frames = 0);

    // The next frame, once drawn, is written as a PNG file (logged either way).
    void requestScreenshot(const std::string& path) { _screenshotPath = path; }
    GLRenderBackend* getBackend() const { return _backend.get(); }
    SDL_Window* getWindow() const { return _window; }

private:
    void resized();
    void minimised(bool minimised);

    Application* _application;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    std::unique_ptr<GLRenderBackend> _backend;
    WindowInput _input;
    bool _launched = false;
    bool _minimised = false;
    bool _closed = false;
    int _screenshots = 0;
    // When the last frame ran (monotonic clock), -1 before the first.
    int64_t _lastFrameMicros = -1;
    std::string _screenshotPath;
};

}  // namespace eng
