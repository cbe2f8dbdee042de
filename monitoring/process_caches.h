#pragma once
// The caches the monitoring commands share for the life of the process, and
// the clock the latency cache is read with.

#include <cstdint>

#include "monitoring/gpu_name_cache.h"
#include "monitoring/latency_cache.h"

namespace nerova {

LatencyCache& process_latency_cache();
GpuNameCache& process_gpu_name_cache();

// Wall-clock seconds since 1970-01-01T00:00:00Z, 0 before it.
std::uint64_t wall_clock_seconds();

}  // namespace nerova
