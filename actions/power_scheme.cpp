/*
 * Picks the plan's GUID out of powercfg output and guards the one remembered plan with a lock.
 * Taking the plan empties the cell, so the next remember_if_empty reads afresh.
 */
#include "actions/power_scheme.h"

#include <algorithm>
#include <utility>

#include "base/unicode_text.h"

namespace nerova {

std::optional<std::string> find_scheme_guid(std::string_view powercfg_output) {
    for (const std::string_view token : split_unicode_whitespace(powercfg_output)) {
        if (token.size() == 36 && std::count(token.begin(), token.end(), '-') == 4) return std::string(token);
    }
    return std::nullopt;
}

std::optional<std::string> SavedPowerScheme::take() {
    std::lock_guard lock(mutex_);
    if (!created_) return std::nullopt;
    // The exchange is needed because moving from an optional would leave it engaged, and the cell
    // would still seem full.
    return std::exchange(plan_, std::nullopt);
}

bool SavedPowerScheme::created() const {
    std::lock_guard lock(mutex_);
    return created_;
}

SavedPowerScheme& saved_power_scheme() {
    static SavedPowerScheme cell;
    return cell;
}

}  // namespace nerova
