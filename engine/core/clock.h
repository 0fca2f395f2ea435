#pragma once

#include <cstdint>

namespace eng {

// The one source of wall-clock and monotonic time. Game code never reads the
// system clock directly, so tests can install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;

    // Device calendar time in microseconds since the Unix epoch. False when
    // the device could not be read (callers may try again).
    virtual bool readWallMicros(int64_t* micros) = 0;
    // Steadily increasing time in microseconds, for frame pacing only.
    virtual int64_t monotonicMicros() = 0;

    // The installed clock; the system clock unless a test installed another.
    static Clock* get();
    // Installs a clock (not owned); null restores the system clock.
    static void install(Clock* clock);

    // Convenience readings of the installed clock.
    static int64_t wallMicros();
    static int64_t wallSeconds();
};

class SystemClock : public Clock {
public:
    bool readWallMicros(int64_t* micros) override;
    int64_t monotonicMicros() override;
};

// A clock that only moves when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t wallMicros = 0) : _wall(wallMicros) {}

    bool readWallMicros(int64_t* micros) override;
    int64_t monotonicMicros() override { return _monotonic; }

    void setWallMicros(int64_t micros) { _wall = micros; }
    void setWallSeconds(int64_t seconds) { _wall = seconds * 1000000; }
    void advanceMicros(int64_t micros) {
        _wall += micros;
        _monotonic += micros;
    }
    // Makes the next n wall reads fail.
    void failNextReads(int n) { _failures = n; }

private:
    int64_t _wall;
    int64_t _monotonic = 0;
    int _failures = 0;
};

// Installs a clock for the lifetime of a scope.
class ScopedClock {
public:
    explicit ScopedClock(Clock* clock) : _previous(Clock::get()) { Clock::install(clock); }
    ~ScopedClock() { Clock::install(_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* _previous;
};

}  // namespace eng
