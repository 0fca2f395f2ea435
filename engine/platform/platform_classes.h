#pragma once

#include <string>

namespace eng {

// The Java classes the game's static platform calls go to. They belong to the
// app package that hosts the native library, so they are settings the host
// may change before the first call rather than constants of the engine.
struct PlatformClasses {
    static inline std::string activityClass = "org/farm/game/AppActivity";
    static inline std::string analyticsClass = "org/farm/game/TrackEventHelper";
};

}  // namespace eng
