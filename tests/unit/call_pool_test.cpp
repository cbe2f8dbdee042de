#include "bridge/call_pool.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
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

// A call that never ends (a script, a picker) must not keep a closed
// window's process alive: the pool goes at once, the call ends on its own
// and the calls still waiting are dropped.
TEST(CallPool, DestroyingDoesNotWaitForARunningCall) {
    std::promise<void> started;
    std::future<void> has_started = started.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> has_finished = finished->get_future();
    auto waiting_ran = std::make_shared<std::atomic<bool>>(false);

    auto pool = std::make_unique<CallPool>(1);
    pool->post([&started, released, finished] {
        started.set_value();
        released.wait();
        finished->set_value();
    });
    pool->post([waiting_ran] { *waiting_ran = true; });
    has_started.wait();
    auto destroyed = std::async(std::launch::async, [&pool] { pool.reset(); });
    const std::future_status destruction = destroyed.wait_for(std::chrono::seconds(60));
    release.set_value();
    EXPECT_EQ(destruction, std::future_status::ready) << "the pool waited for the running call";
    destroyed.wait();
    has_finished.wait();
    EXPECT_FALSE(waiting_ran->load()) << "a call still waiting is dropped";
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
