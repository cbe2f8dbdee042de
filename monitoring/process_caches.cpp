#include <chrono>

#include "monitoring/gpu_name_cache.h"
#include "monitoring/latency_cache.h"

namespace nerova {

std::optional<std::uint32_t> LatencyCache::latency(std::uint64_t now_secs, const Probe& probe) {
    std::lock_guard lock(mutex_);
    if (broken_) return std::nullopt;
    const std::uint64_t elapsed = now_secs > last_probe_secs_ ? now_secs - last_probe_secs_ : 0;
    if (elapsed < kReuseSeconds) return last_result_;
    try {
        last_result_ = probe();
    } catch (...) {
        // A probe that ends abnormally leaves the cache broken for good.
        broken_ = true;
        return std::nullopt;
    }
    last_probe_secs_ = now_secs;
    return last_result_;
}

bool LatencyCache::broken() const {
    std::lock_guard lock(mutex_);
    return broken_;
}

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
