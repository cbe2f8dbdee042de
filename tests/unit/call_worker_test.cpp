/*
 * Checks that CallWorker runs posted jobs one by one, in order, on a thread of its own, and that
 * destroying it waits for the job in progress.
 */
#include "bridge/call_worker.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

TEST(CallWorker, RunsJobsOneAtATimeInArrivalOrderOffTheCallingThread) {
    // Needs no lock while jobs run one at a time, and is read only after the worker is gone.
    std::vector<int> order;
    std::atomic<int> running = 0;
    std::atomic<int> most_at_once = 0;
    std::promise<void> all_done;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> ran_on_caller = false;
    {
        CallWorker worker;
        for (int i = 0; i < 50; ++i) {
            worker.post([&, i] {
                const int now = ++running;
                most_at_once = std::max(most_at_once.load(), now);
                if (std::this_thread::get_id() == caller) ran_on_caller = true;
                std::this_thread::yield();
                order.push_back(i);
                --running;
                if (i == 49) all_done.set_value();
            });
        }
        // All 50 jobs have run before the worker is destroyed, so the result does not depend on
        // what becomes of waiting jobs.
        all_done.get_future().wait();
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(most_at_once.load(), 1);
    EXPECT_FALSE(ran_on_caller.load());
}

TEST(CallWorker, StoppingWaitsForTheRunningJob) {
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    std::thread releaser;
    {
        CallWorker worker;
        worker.post([&] {
            started.set_value();
            release.get_future().wait();
            finished = true;
        });
        started.get_future().wait();
        // Another thread has to release the job, because this one is about to block in the
        // worker's destructor.
        releaser = std::thread([&] { release.set_value(); });
    }
    EXPECT_TRUE(finished.load());
    releaser.join();
}

}  // namespace
}  // namespace nerova
