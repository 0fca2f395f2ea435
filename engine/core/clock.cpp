/*
 * Routes time readings through one replaceable clock, falling back to the system clock when none
 * is installed. The static helpers ask Clock::get() on each use, so an installed clock takes
 * effect at once.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace eng {

namespace {
Clock* installedClock = nullptr;

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}
}  // namespace

Clock* Clock::get() { return installedClock ? installedClock : &systemClock(); }

void Clock::install(Clock* clock) { installedClock = clock; }

int64_t Clock::wallMicros() {
    int64_t micros = 0;
    // A failed read is retried a few times; after that the epoch is reported.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // With ManualClock, two failures in a row still yield the time on the third try; three
        // yield 0.
        if (get()->readWallMicros(&micros)) return micros;
    }
    return 0;
}

// Whole seconds only: 1999999 microseconds give 1.
int64_t Clock::wallSeconds() { return wallMicros() / 1000000; }

bool SystemClock::readWallMicros(int64_t* micros) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    *micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return true;
}

int64_t SystemClock::monotonicMicros() {
    // steady_clock does not jump when the calendar time is changed, so differences between
    // readings stay meaningful.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

bool ManualClock::readWallMicros(int64_t* micros) {
    if (_failures > 0) {
        --_failures;
        return false;
    }
    *micros = _wall;
    return true;
}

}  // namespace eng
