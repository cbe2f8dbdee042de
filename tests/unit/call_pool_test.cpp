#include "bridge/call_pool.h"

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

// The first call waits for the second: with calls run one at a time this
// never finishes.
TEST(CallPool, ACallThatWaitsDoesNotHoldUpTheNext) {
    std::promise<void> second_ran;
    std::promise<void> first_done;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> ran_on_caller = false;
    {
        CallPool pool;
        pool.post([&] {
            if (std::this_thread::get_id() == caller) ran_on_caller = true;
            second_ran.get_future().wait();
            first_done.set_value();
        });
        pool.post([&] { second_ran.set_value(); });
        first_done.get_future().wait();
    }
    EXPECT_FALSE(ran_on_caller.load());
}

TEST(CallPool, NeverRunsMoreThanItsBoundAndRunsEveryCall) {
    constexpr std::size_t kBound = 3;
    std::atomic<int> running = 0;
    std::atomic<int> most_at_once = 0;
    std::atomic<int> finished = 0;
    {
        CallPool pool(kBound);
        std::promise<void> all_done;
        for (int i = 0; i < 40; ++i) {
            pool.post([&] {
                const int now = ++running;
                int seen = most_at_once.load();
                while (now > seen && !most_at_once.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::yield();
                --running;
                if (++finished == 40) all_done.set_value();
            });
        }
        all_done.get_future().wait();
    }
    EXPECT_EQ(finished.load(), 40);
    EXPECT_LE(most_at_once.load(), static_cast<int>(kBound));
}

TEST(CallPool, StoppingWaitsForTheRunningCall) {
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    std::thread releaser;
    {
        CallPool pool(1);
        pool.post([&] {
            started.set_value();
            release.get_future().wait();
            finished = true;
        });
        started.get_future().wait();
        releaser = std::thread([&] { release.set_value(); });
    }
    EXPECT_TRUE(finished.load());
    releaser.join();
}

// Finishing waits for the calls still waiting their turn, not only the
// running ones; the pool takes calls again afterwards.
TEST(CallPool, FinishingRunsEveryCallPostedSoFar) {
    CallPool pool(2);
    std::atomic<int> ran = 0;
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < 10; ++i) {
            pool.post([&ran] {
                std::this_thread::yield();
                ++ran;
            });
        }
        pool.finish();
        EXPECT_EQ(ran.load(), 10 * round);
    }
}

}  // namespace
}  // namespace nerova
