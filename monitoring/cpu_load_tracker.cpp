/*
 * Turns successive processor samples into loads, keeping under one mutex the sample last measured
 * against and the loads it gave. The first call has nothing to compare with and returns zeros.
 */
#include "monitoring/cpu_load_tracker.h"

namespace nerova {
namespace {

std::uint64_t average_elapsed_ticks(const std::vector<CpuTimes>& before, const std::vector<CpuTimes>& after) {
    // A changed processor count has no usable average; returning the minimum lets update() measure
    // anew.
    if (after.empty() || before.size() != after.size()) return CpuLoadTracker::kMinimumTicksPerCpu;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].total > before[i].total) sum += after[i].total - before[i].total;
    }
    return sum / after.size();
}

}  // namespace

std::vector<float> CpuLoadTracker::update(const std::vector<CpuTimes>& now) {
    std::lock_guard lock(mutex_);
    if (!baseline_) {
        baseline_ = now;
        last_loads_.assign(now.size(), 0.0F);
        return last_loads_;
    }
    // The baseline stays put on an early call, so short intervals add up: calls 4 ticks apart see
    // 4, then 8, then 12, and the third one measures.
    if (average_elapsed_ticks(*baseline_, now) < kMinimumTicksPerCpu && last_loads_.size() == now.size()) {
        return last_loads_;
    }
    last_loads_ = cpu_loads(*baseline_, now);
    baseline_ = now;
    return last_loads_;
}

bool CpuLoadTracker::has_baseline() const {
    std::lock_guard lock(mutex_);
    return baseline_.has_value();
}

CpuLoadTracker& process_cpu_load_tracker() {
    static CpuLoadTracker tracker;
    return tracker;
}

}  // namespace nerova
