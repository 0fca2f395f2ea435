#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/size.h"
#include "engine/scene/application.h"

// The game's application object: the host creates one per process and
// tells it when the app has launched, goes to the background and comes
// back. Launch sets up the view and the layout set and starts the loading
// scene; the background silences the game and sends what the player did;
// after a long absence the foreground throws the running game away and
// loads it again from the start.
class GameApplication : public eng::Application {
public:
    // Milliseconds since the epoch, in whole seconds of the device clock.
    using Clock = std::function<int64_t()>;

    static constexpr const char kWindowName[] = "ZEL_P1";
    // Away this long or longer, the game reloads on coming back.
    static constexpr int64_t kReloadAfterMs = 180000;
    // A screen whose diagonal is above this many inches is a pad.
    static constexpr float kPadDiagonalInches = 6.0f;

    explicit GameApplication(Clock deviceClock = deviceTimeMs);

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // When the app last went to the background, or was made.
    int64_t getBackgroundTime() const { return _backgroundTime; }

    // Whether a screen of that many pixels at that DPI gets the "pad"
    // layouts; a DPI of 0 or less reports nothing, and gets "phone".
    static bool isPad(const eng::Size& framePixels, int dpi);
    // Whether coming back at now after leaving at backgroundTime reloads.
    // A clock moved back to before the leaving never does.
    static bool isLongAbsence(int64_t backgroundTime, int64_t now);

    static int64_t deviceTimeMs();

private:
    // Throws the running game away and starts from a new loading scene.
    static void reload();

    Clock _deviceClock;
    int64_t _backgroundTime;
};
