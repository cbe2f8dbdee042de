/*
 * Queues jobs under one mutex and runs them on detached threads, which hold the state by
 * shared_ptr and never touch the pool itself. post queues a job, starts a thread when too few are
 * idle and wakes one; loop takes the oldest job and runs it unlocked; finish waits until the queue
 * is empty and the idle count equals the thread count.
 */
#include "bridge/call_pool.h"

#include <algorithm>
#include <thread>

namespace nerova {

CallPool::CallPool(std::size_t max_threads) : max_threads_(std::max<std::size_t>(max_threads, 1)) {}

CallPool::~CallPool() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->jobs.clear();
    }
    state_->wake.notify_all();
}

void CallPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->jobs.push_back(std::move(job));
        // Threads are started on demand and stay for later calls.
        if (state_->idle < state_->jobs.size() && state_->threads < max_threads_) {
            // Counted as idle before it runs, so a second post made at once sees idle 1 against 2
            // jobs and starts another thread.
            ++state_->idle;
            ++state_->threads;
            std::thread([state = state_] { loop(state); }).detach();
        }
    }
    state_->wake.notify_one();
}

void CallPool::finish() {
    std::unique_lock lock(state_->mutex);
    state_->settled.wait(lock, [this] { return state_->jobs.empty() && state_->idle == state_->threads; });
}

void CallPool::loop(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
        if (state->stopping) return;
        std::function<void()> job = std::move(state->jobs.front());
        state->jobs.pop_front();
        --state->idle;
        lock.unlock();
        job();
        job = nullptr;  // its captures go before the next wait
        lock.lock();
        if (++state->idle == state->threads && state->jobs.empty()) state->settled.notify_all();
    }
}

}  // namespace nerova
