#pragma once
// Cumulative processor time as every platform's metrics reader counts it,
// and the load between two readings.

#include <cstdint>
#include <vector>

namespace nerova {

// Clock ticks (10 ms) of one logical processor since it started.
struct CpuTimes {
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
};

// Load in percent of each processor between two samples; a processor
// without a previous sample or without elapsed ticks reads 0.
std::vector<float> cpu_loads(const std::vector<CpuTimes>& before, const std::vector<CpuTimes>& after);

}  // namespace nerova
