#pragma once
// Processor load measured over the interval since the previous sample of
// the process, because two readings taken back to back give a meaningless
// figure.

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "monitoring/cpu_times.h"

namespace nerova {

class CpuLoadTracker {
public:
    // Ticks each processor must have gone through, on average, before a new
    // sample replaces the last measured loads (10 ticks = 100 ms at 100 Hz).
    static constexpr std::uint64_t kMinimumTicksPerCpu = 10;

    // Loads for this sample: measured against the kept sample when enough
    // time has passed, else the last measured loads again.
    std::vector<float> update(const std::vector<CpuTimes>& now);
    bool has_baseline() const;

private:
    mutable std::mutex mutex_;
    std::optional<std::vector<CpuTimes>> baseline_;
    std::vector<float> last_loads_;
};

// The one tracker of the process.
CpuLoadTracker& process_cpu_load_tracker();

}  // namespace nerova
