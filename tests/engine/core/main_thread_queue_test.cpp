/*
 * Posts tasks from a worker thread and checks that draining runs them in posting order, while a
 * task posted by a running task waits for the next drain.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"

namespace {

TEST(MainThreadQueueTest, RunsPostedTasksInOrderAndDefersTasksPostedWhileDraining) {
    auto* queue = eng::MainThreadQueue::getInstance();
    std::vector<int> order;
    std::thread worker([&] {
        queue->post([&] { order.push_back(1); });
        queue->post([&] {
            order.push_back(2);
            queue->post([&] { order.push_back(3); });
        });
    });
    // Joining first means both posts are queued before the drain, and order needs no lock.
    worker.join();
    queue->drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue->pending(), 1u);
    queue->drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
