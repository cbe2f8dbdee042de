#pragma once
// The network latency, probed at most once every 15 seconds per process.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace nerova {

class LatencyCache {
public:
    static constexpr std::uint64_t kReuseSeconds = 15;
    using Probe = std::function<std::optional<std::uint32_t>()>;

    // `now_secs` is whole seconds since 1970 (0 for a clock before it). The
    // lock is held during the probe, so a second caller waits and reuses it.
    // A probe that throws breaks the cache for good: no probe runs again.
    std::optional<std::uint32_t> latency(std::uint64_t now_secs, const Probe& probe);

private:
    mutable std::mutex mutex_;
    std::uint64_t last_probe_secs_ = 0;
    std::optional<std::uint32_t> last_result_;
    bool broken_ = false;
};

}  // namespace nerova
