// Cost of one session sample: the game's counters read from /proc for a
// game of 200 threads (this process, with that many threads parked), as
// the keeper reads them once a minute while a game runs.

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "sessions/game_counters.h"

namespace {

class ParkedThreads {
public:
    explicit ParkedThreads(int count) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return done_; });
            });
    }
    ~ParkedThreads() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }
    ParkedThreads(const ParkedThreads&) = delete;
    ParkedThreads& operator=(const ParkedThreads&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::vector<std::thread> threads_;
};

void BM_SessionSample(benchmark::State& state) {
    ParkedThreads parked(static_cast<int>(state.range(0)) - 1);
    const int pids[] = {static_cast<int>(getpid())};
    nerova::GameCounterSampler sampler;
    for (auto _ : state) benchmark::DoNotOptimize(sampler.sample(pids));
    state.SetLabel(std::to_string(state.range(0)) + " threads");
}
BENCHMARK(BM_SessionSample)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
