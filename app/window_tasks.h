#pragma once
// Tasks a call thread hands to the window thread and waits for (the file
// chooser must run where the window lives). Shared by both shells.

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>

namespace nerova {

struct WindowTask {
    std::function<void()> task;
    std::promise<bool> ran;
    std::future<bool> done = ran.get_future();
    bool settled = false;  // under WindowTasks::mutex
};

class WindowTasks {
public:
    // A task to hand to the window thread, or nullptr once the window is gone.
    std::shared_ptr<WindowTask> add(const std::function<void()>& task) {
        std::lock_guard lock(mutex_);
        if (closed_) return nullptr;
        auto waiting = std::make_shared<WindowTask>();
        waiting->task = task;
        waiting_.insert(waiting);
        return waiting;
    }
    // Window thread: runs the task unless the window closed meanwhile.
    void run(const std::shared_ptr<WindowTask>& task) {
        {
            std::lock_guard lock(mutex_);
            if (task->settled) return;
        }
        task->task();
        settle(task, true);
    }
    void settle(const std::shared_ptr<WindowTask>& task, bool ran) {
        std::lock_guard lock(mutex_);
        if (task->settled) return;
        task->settled = true;
        task->ran.set_value(ran);
        waiting_.erase(task);
    }
    // Nobody waits forever for a window that is gone.
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (const auto& task : waiting_) {
            task->settled = true;
            task->ran.set_value(false);
        }
        waiting_.clear();
    }

private:
    std::mutex mutex_;
    bool closed_ = false;
    std::set<std::shared_ptr<WindowTask>> waiting_;
};

}  // namespace nerova
