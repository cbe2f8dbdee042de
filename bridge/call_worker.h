#pragma once
// One worker thread that runs jobs one at a time in the order they were
// posted, so a command that waits for a tool never freezes the window.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace nerova {

class CallWorker {
public:
    CallWorker();
    ~CallWorker();  // lets the running job finish, drops the queued ones
    CallWorker(const CallWorker&) = delete;
    CallWorker& operator=(const CallWorker&) = delete;

    void post(std::function<void()> job);

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace nerova
