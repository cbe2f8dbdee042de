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

}  // namespace nerova
