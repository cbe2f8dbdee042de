#include "bridge/call_pool.h"

#include <algorithm>

namespace nerova {

CallPool::CallPool(std::size_t max_threads) : max_threads_(std::max<std::size_t>(max_threads, 1)) {}

CallPool::~CallPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void CallPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // Threads are started on demand and stay for later calls.
        if (idle_ < jobs_.size() && threads_.size() < max_threads_) {
            ++idle_;
            threads_.emplace_back([this] { loop(); });
        }
    }
    wake_.notify_one();
}

void CallPool::finish() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return jobs_.empty() && idle_ == threads_.size(); });
}

void CallPool::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        --idle_;
        lock.unlock();
        job();
        job = nullptr;  // its captures go before the next wait
        lock.lock();
        if (++idle_ == threads_.size() && jobs_.empty()) settled_.notify_all();
    }
}

}  // namespace nerova
