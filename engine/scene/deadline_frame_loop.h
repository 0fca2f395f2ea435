#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class HeadlessHost;

// A point on the installed clock's monotonic time, that many seconds after
// it was made.
class Deadline {
public:
    explicit Deadline(double seconds);
    bool hasPassed() const;

private:
    int64_t _atMicros;
};

// A headless host's frames of 1/60 s at the wall clock's pace, until a
// condition holds or a deadline passes: for programs that run the game
// without a window against a live server, whose answers arrive on other
// threads between the frames. Unlike the host itself it sleeps and reads
// the clock, so tests that want exact frames use the host.
class DeadlineFrameLoop {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The deadline is timeoutSeconds from now; the host is not owned.
    DeadlineFrameLoop(HeadlessHost* host, double timeoutSeconds);

    // One frame and the pause after it; false, running none, once the
    // deadline has passed.
    bool step();
    // Frames until done() holds, asked before each frame: true; false when
    // the deadline passes first.
    bool runUntil(const std::function<bool()>& done);
    // The frame time run so far, as the game saw it.
    double gameSeconds() const { return _gameSeconds; }

private:
    HeadlessHost* _host;
    Deadline _deadline;
    double _gameSeconds = 0.0;
};

}  // namespace eng
