/*
 * Holds the user's power plan in memory and, once a file is named, on disk as well, so that a
 * later run can still find it. One lock covers the plan and the file path together. A plan is
 * remembered once, kept until it is forgotten, and only then may another take its place.
 */
#include "actions/power_plan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "base/durable_file.h"
#include "base/unicode_text.h"

namespace nerova {
namespace {

constexpr std::size_t kLongestPlanName = 64;

// Refuses blanks, quotes and control characters, so a damaged file yields no plan instead of a
// garbled one.
bool plausible_plan(std::string_view plan) {
    return !plan.empty() && plan.size() <= kLongestPlanName && std::all_of(plan.begin(), plan.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

std::optional<std::string> find_plan_guid(std::string_view powercfg_output) {
    for (const std::string_view token : split_unicode_whitespace(powercfg_output)) {
        // A GUID in text form is 32 digits and 4 hyphens, hence 36; the digits themselves are not
        // checked.
        if (token.size() == 36 && std::count(token.begin(), token.end(), '-') == 4) return std::string(token);
    }
    return std::nullopt;
}

std::optional<std::string> read_plan_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!plausible_plan(text)) return std::nullopt;
    return text;
}

void SavedPowerPlan::keep_in(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    if (plan_) {
        // Best effort: the plan stays held in memory for this run's restore.
        (void)write_file_durably(file_, *plan_ + "\n");
    } else if (auto left = read_plan_file(file_)) {
        plan_ = std::move(left);
    }
}

Result<void> SavedPowerPlan::remember_if_empty(const std::string& plan) {
    std::lock_guard lock(mutex_);
    if (plan_) return {};
    if (!file_.empty()) {
        // The file is written before memory is set: if the write fails, no plan is held and a
        // later call can try again.
        if (auto written = write_file_durably(file_, plan + "\n"); !written.ok()) return written;
    }
    plan_ = plan;
    return {};
}

std::optional<std::string> SavedPowerPlan::held() const {
    std::lock_guard lock(mutex_);
    return plan_;
}

void SavedPowerPlan::forget(const std::string& plan) {
    std::lock_guard lock(mutex_);
    // A different plan held by now is left alone, in memory and on disk.
    if (plan_ != plan) return;
    plan_.reset();
    std::error_code ignored;
    if (!file_.empty()) std::filesystem::remove(file_, ignored);
}

}  // namespace nerova
