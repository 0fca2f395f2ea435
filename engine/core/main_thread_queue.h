#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Functions posted from any thread and run on the main thread when the frame
// loop drains the queue. This is how worker threads (HTTP transfers, image
// decoding) hand their completions back to game code.
class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> task);
    // Runs the tasks posted before this call, in order. Tasks posted while
    // draining run at the next drain, so a completion never runs inside the
    // call that requested it.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
};

}  // namespace eng
