#pragma once
// Runs the page's calls concurrently on a few threads, so a call that waits
// for a program never holds up a poll, a boost or a restore.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nerova {

class CallPool {
public:
    // Past `max_threads` busy threads, calls wait their turn in arrival order.
    explicit CallPool(std::size_t max_threads = kDefaultThreads);
    ~CallPool();  // drops the waiting calls, lets the running ones finish
    CallPool(const CallPool&) = delete;
    CallPool& operator=(const CallPool&) = delete;

    void post(std::function<void()> job);
    // Waits until every call posted so far has run, the waiting ones too.
    void finish();

    static constexpr std::size_t kDefaultThreads = 8;

private:
    void loop();

    const std::size_t max_threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;  // no call waits and none runs
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace nerova
