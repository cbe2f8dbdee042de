#pragma once
// The graphics adapter's name, computed once per process, or twice when the
// first try only gave the fallback.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "monitoring/probe_rules.h"

namespace nerova {

class GpuNameCache {
public:
    // A query cold at login can miss its deadline: a fallback is asked once
    // more, on the first call this long after it.
    static constexpr std::chrono::seconds kRetryAfter{60};

    // The first caller computes; concurrent first callers wait for it. A
    // name other than the fallback is never refreshed.
    std::string get(const std::function<std::string()>& compute,
                    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
        std::lock_guard lock(mutex_);
        if (!first_at_) {
            first_at_ = now;
            value_ = compute();
            retried_ = value_ != kGpuFallbackName;
        } else if (!retried_ && now - *first_at_ >= kRetryAfter) {
            retried_ = true;
            value_ = compute();
        }
        return value_;
    }

private:
    std::mutex mutex_;
    std::optional<std::chrono::steady_clock::time_point> first_at_;
    bool retried_ = false;
    std::string value_;
};

}  // namespace nerova
