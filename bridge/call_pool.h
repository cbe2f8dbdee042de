#pragma once
// Runs the page's calls concurrently on a few threads, so a call that waits
// for a program never holds up a poll, a boost or a restore.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace nerova {

class CallPool {
public:
    // Past `max_threads` busy threads, calls wait their turn in arrival order.
    explicit CallPool(std::size_t max_threads = kDefaultThreads);
    // Drops the waiting calls and returns at once: a running call (a script
    // or a picker that never ends) finishes on its own thread, if ever.
    ~CallPool();
    CallPool(const CallPool&) = delete;
    CallPool& operator=(const CallPool&) = delete;

    void post(std::function<void()> job);
    // Waits until every call posted so far has run, the waiting ones too.
    void finish();

    static constexpr std::size_t kDefaultThreads = 8;

private:
    // Shared with the threads, which outlive the pool when a call does.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable settled;  // no call waits and none runs
        std::deque<std::function<void()>> jobs;
        std::size_t threads = 0;
        std::size_t idle = 0;
        bool stopping = false;
    };
    static void loop(const std::shared_ptr<State>& state);

    const std::size_t max_threads_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace nerova
