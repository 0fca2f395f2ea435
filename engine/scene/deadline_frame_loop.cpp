/*
 * Paces a headless host by the clock: step() checks the deadline, runs one frame, then sleeps for
 * a frame's length.
 */
#include "engine/scene/deadline_frame_loop.h"

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/scene/headless_host.h"

namespace eng {

Deadline::Deadline(double seconds)
    : _atMicros(Clock::get()->monotonicMicros() + static_cast<int64_t>(seconds * 1e6)) {}

bool Deadline::hasPassed() const { return Clock::get()->monotonicMicros() > _atMicros; }

DeadlineFrameLoop::DeadlineFrameLoop(HeadlessHost* host, double timeoutSeconds)
    : _host(host), _deadline(timeoutSeconds) {}

bool DeadlineFrameLoop::step() {
    if (_deadline.hasPassed()) return false;
    _host->step(kFrameSeconds);
    _gameSeconds += kFrameSeconds;
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrameSeconds));
    return true;
}

// The condition is asked before the deadline is checked, so a result that arrives during the last
// frame still returns true.
bool DeadlineFrameLoop::runUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (!step()) return false;
    }
    return true;
}

}  // namespace eng
