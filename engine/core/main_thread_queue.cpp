/*
 * Holds posted tasks under a mutex until the main thread drains them in batches.
 */
#include "engine/core/main_thread_queue.h"

namespace eng {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return &queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> ready;
    {
        // The lock covers only the swap. Tasks then run unlocked, so they can call post() without
        // deadlocking.
        std::lock_guard<std::mutex> lock(_mutex);
        ready.swap(_tasks);
    }
    for (auto& task : ready) {
        task();
    }
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

}  // namespace eng
