/*
 * Holds one latency cache and one adapter-name cache, each built on first use and shared by all
 * callers afterwards, and reads the clock in whole seconds.
 */
#include "monitoring/process_caches.h"

#include <chrono>

namespace nerova {

LatencyCache& process_latency_cache() {
    static LatencyCache cache;
    return cache;
}

GpuNameCache& process_gpu_name_cache() {
    static GpuNameCache cache;
    return cache;
}

std::uint64_t wall_clock_seconds() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
    return seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

}  // namespace nerova
