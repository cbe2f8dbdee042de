#pragma once
// The power plan remembered before the first boost, and how it is read from
// `powercfg /getactivescheme`.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace nerova {

// The first white-space separated token of 36 bytes holding exactly four
// hyphens: the plan's GUID, whatever language the rest of the line is in.
std::optional<std::string> find_scheme_guid(std::string_view powercfg_output);

// One lock, three states: never created, empty, holding a plan. The product
// uses the process-wide cell; tests build their own.
class SavedPowerScheme {
public:
    // Creates the cell if needed and, while holding the lock, calls `read`
    // only when no plan is held yet; stores what it returns.
    template <typename Reader>
    void remember_if_empty(Reader&& read) {
        std::lock_guard lock(mutex_);
        created_ = true;
        if (!plan_) plan_ = read();
    }

    // Empties the cell (if it was ever created) and gives what it held.
    std::optional<std::string> take();

    bool created() const;

private:
    mutable std::mutex mutex_;
    bool created_ = false;
    std::optional<std::string> plan_;
};

SavedPowerScheme& saved_power_scheme();

}  // namespace nerova
