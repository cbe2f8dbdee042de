#pragma once
// The graphics adapter's name, computed once per process.

#include <functional>
#include <mutex>
#include <string>

namespace nerova {

class GpuNameCache {
public:
    // The first caller computes; concurrent first callers wait for it; the
    // value is never refreshed, also when it is the fallback.
    const std::string& get(const std::function<std::string()>& compute) {
        std::call_once(once_, [&] { value_ = compute(); });
        return value_;
    }

private:
    std::once_flag once_;
    std::string value_;
};

}  // namespace nerova
