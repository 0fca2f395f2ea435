/*
 * Opens an SDL window with an OpenGL context and drives the director from it. The constructor
 * either ends with window, context and backend all in place or leaves _window null, and the other
 * public methods defined here test that pointer before they do anything. launch() hands the
 * backend to the director's renderer and starts the application; run() then alternates
 * pumpEvents() and step(), sleeping in between to hold the animation interval. Size and minimise
 * events pass from pumpEvents() through the private helpers to the view, the backend, the input
 * converter and the application.
 */
#include "engine/window/window_host.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/renderer.h"
#include "engine/window/gl_headers.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/png_file.h"

namespace eng {

namespace {
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
// Asleep while minimised, the host still looks for events this often.
constexpr int kMinimisedWaitMillis = 100;
}  // namespace

WindowHost::WindowHost(Application* application, const WindowOptions& options)
    : _application(application) {
    // Nothing has been acquired at this point, so this exit has nothing to release. The later
    // failure exits each give back the video subsystem, which SDL counts by reference.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("WindowHost: no display: %s", SDL_GetError());
        return;
    }
    // SDL falls back to drivers that show nothing; only asked for by name do
    // they count as a display.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns a null name when no driver is active, and strcmp must not be given one.
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        log("WindowHost: no display (only SDL's %s driver)", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // The application sets its attributes first, then they are read back from GLView. SDL applies
    // GL attributes to windows created afterwards, so all of this has to come before
    // SDL_CreateWindow.
    _application->initGLContextAttrs();
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With SDL_WINDOW_ALLOW_HIGHDPI the drawable may have more pixels than the window has units,
    // for example 2560x1440 for a 1280x720 window. That is why resized() asks for both sizes.
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        log("WindowHost: cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        log("WindowHost: no OpenGL context: %s", SDL_GetError());
        SDL_DestroyWindow(_window);
        // isOpen() and the destructor go by _window alone. Left set, it would make the destructor
        // release the window and the subsystem a second time.
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // The host paces frames itself; waiting for the display as well would
    // halve the rate on a slow one.
    SDL_GL_SetSwapInterval(0);
    // Created once the new context is current, so that GL calls have a context to act on.
    _backend = std::make_unique<GLRenderBackend>();
    SDL_StartTextInput();
    log("WindowHost: %s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

WindowHost::~WindowHost() {
    // A null window means the constructor has already given back whatever it had acquired.
    if (!_window) return;
    Director* director = Director::getInstance();
    // The renderer was given a bare pointer, so it is detached before the backend is destroyed.
    // The backend in turn goes before the context, while GL objects can still be deleted.
    if (director->getRenderer()) director->getRenderer()->setBackend(nullptr);
    _backend.reset();
    SDL_StopTextInput();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowHost::launch() {
    if (!_window) return false;
    int width = 0;
    int height = 0;
    // The default frame size is in drawable pixels, not window units, and is set before the
    // application launches so that a view made during the launch can start from it.
    SDL_GL_GetDrawableSize(_window, &width, &height);
    GLView::setDefaultFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    Director* director = Director::getInstance();
    director->getRenderer()->setBackend(_backend.get());
    // On refusal _launched stays false, so pumpEvents() forwards no input and minimised() does
    // nothing.
    if (!_application->applicationDidFinishLaunching()) return false;
    _launched = true;
    // The view may have come into being only during the launch. This brings its size, the pixel
    // ratio and the backend into line without waiting for a size event.
    resized();
    return true;
}

void WindowHost::resized() {
    int width = 0;
    int height = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    // A drawable 2560 wide in a window 1280 wide gives a ratio of 2. A zero window width falls
    // back to 1 instead of dividing by zero. The ratio is stored even while there is no view.
    _input.setPixelRatio(windowWidth > 0 ? static_cast<float>(width) / windowWidth : 1.0f);
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    view->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    _backend->setView(*view);
}

void WindowHost::minimised(bool minimised) {
    // Repeated events are dropped, so the application gets its background and foreground calls
    // strictly in turn, and none before a successful launch.
    if (minimised == _minimised || !_launched) return;
    _minimised = minimised;
    if (minimised) {
        _application->applicationDidEnterBackground();
    } else {
        _application->applicationWillEnterForeground();
    }
}

bool WindowHost::pumpEvents() {
    if (!_window) return false;
    SDL_Event event;
    // The queue is drained to its end even after a close request. _closed is never reset, so every
    // later call returns false as well.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            _closed = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimised(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    _closed = true;
                    break;
                default:
                    break;
            }
            continue;
        }
        // Names count up from screenshot-1.png within one host. One path is pending at a time, so
        // a second press before the next step() replaces the first one, though the number still
        // advances.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
            requestScreenshot("screenshot-" + std::to_string(++_screenshots) + ".png");
            continue;
        }
        Director* director = Director::getInstance();
        GLView* view = director->getOpenGLView();
        if (_launched && view) _input.handle(event, *view, director->getEventDispatcher());
    }
    return !_closed;
}

void WindowHost::step(float dt) {
    if (!_window) return;
    Director::getInstance()->mainLoop(dt);
    // Read after the frame is drawn and before the swap, because the back buffer's contents are
    // undefined once it has been swapped.
    if (!_screenshotPath.empty()) {
        std::string path = std::move(_screenshotPath);
        // A moved-from string has no specified content, so it is cleared explicitly. The request
        // is thus spent after one attempt, even if writing fails.
        _screenshotPath.clear();
        if (writePngFile(path, _backend->getWidth(), _backend->getHeight(),
                         _backend->readPixels())) {
            log("WindowHost: screenshot written to %s", path.c_str());
        }
    }
    SDL_GL_SwapWindow(_window);
}

int WindowHost::run(int frames) {
    if (!_window) return 0;
    Director* director = Director::getInstance();
    Clock* clock = Clock::get();
    // Set once per host, which makes the very first frame due one interval after this moment.
    if (_lastFrameMicros < 0) _lastFrameMicros = clock->monotonicMicros();
    int ran = 0;
    // pumpEvents() stands last so that no events are consumed once the frame count is reached or
    // the director has asked to end.
    while ((frames <= 0 || ran < frames) && !director->isEndRequested() && pumpEvents()) {
        if (_minimised) {
            // Given a null pointer, SDL leaves the event in the queue for pumpEvents(). Moving the
            // time mark along keeps the minimised period out of the next dt. These turns do not
            // count as frames, so run(1) stays here until the window is restored or the loop ends.
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMillis);
            _lastFrameMicros = clock->monotonicMicros();
            continue;
        }
        double interval = director->getAnimationInterval();
        if (interval <= 0) interval = kDefaultFrameSeconds;
        int64_t due = _lastFrameMicros + static_cast<int64_t>(interval * 1e6);
        int64_t now = clock->monotonicMicros();
        // At 60 frames a second the interval is 16666 microseconds. With 5000 of them gone, 11666
        // remain, and (11666 + 999) / 1000 gives a delay of 12 ms.
        if (now < due) {
            // Rounded up, so frames never come faster than the interval.
            SDL_Delay(static_cast<uint32_t>((due - now + 999) / 1000));
            now = clock->monotonicMicros();
        }
        step(static_cast<float>(static_cast<double>(now - _lastFrameMicros) / 1e6));
        // The mark moves to the actual time, not to the due time, so a late frame gives one longer
        // dt and is not followed by a burst of catch-up frames.
        _lastFrameMicros = now;
        ++ran;
    }
    return ran;
}

}  // namespace eng
