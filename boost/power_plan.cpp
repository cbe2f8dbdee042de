#include "boost/power_plan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "base/durable_file.h"
#include "base/unicode_text.h"

namespace nerova {
namespace {

constexpr std::size_t kLongestPlanName = 64;

bool plausible_plan(std::string_view plan) {
    return !plan.empty() && plan.size() <= kLongestPlanName && std::all_of(plan.begin(), plan.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

std::optional<std::string> find_plan_guid(std::string_view powercfg_output) {
    // powercfg writes its OEM code page into a pipe: a no-break space there
    // (0xFF, 0xA0) reaches us as U+FFFD and parts words like a blank does.
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::string_view token : split_unicode_whitespace(powercfg_output)) {
        while (!token.empty()) {
            const std::size_t cut = token.find(kReplacement);
            const std::string_view part = token.substr(0, cut);
            if (part.size() == 36 && std::count(part.begin(), part.end(), '-') == 4) return std::string(part);
            if (cut == std::string_view::npos) break;
            token.remove_prefix(cut + kReplacement.size());
        }
    }
    return std::nullopt;
}

PerformancePlan best_performance_plan(std::string_view powercfg_list) {
    std::string lower(powercfg_list);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower.find("8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c") != std::string::npos)
        return PerformancePlan::HighPerformance;
    if (lower.find(kUltimatePlanGuid) != std::string::npos) return PerformancePlan::Ultimate;
    return PerformancePlan::None;
}

std::optional<std::string> read_plan_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!plausible_plan(text)) return std::nullopt;
    return text;
}

namespace {

Change boost_change(const std::string& plan, BoostMark mark = {}) {
    Change change;
    change.kind = ChangeKind::PowerPlan;
    change.origin = ChangeOrigin::Boost;
    change.before = {true, plan};
    change.boost = std::move(mark);
    return change;
}

}  // namespace

void SavedPowerPlan::keep_in(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    journal_ = std::make_unique<Journal>(std::move(file));
    if (plan_) {
        // Best effort: the plan stays held in memory for this run's restore.
        if (auto id = journal_->record(boost_change(*plan_)); id.ok()) entry_id_ = id.value();
        return;
    }
    const std::filesystem::path legacy = journal_->file().parent_path() / kLegacyPlanFileName;
    if (auto left = read_plan_file(legacy)) {
        if (auto id = journal_->record(boost_change(*left)); id.ok()) {
            plan_ = std::move(left);
            entry_id_ = id.value();
            std::error_code ignored;
            std::filesystem::remove(legacy, ignored);
            return;
        }
    }
    // The newest boost entry not given back, even where a later change
    // overtook it: the user's own plan is still the one to restore.
    const std::vector<JournalEntry> entries = journal_->entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const bool held = it->state == EntryState::InForce || it->state == EntryState::Overtaken ||
                          it->state == EntryState::Interrupted;
        if (it->change.origin == ChangeOrigin::Boost && it->change.kind == ChangeKind::PowerPlan && held &&
            it->change.before.present && plausible_plan(it->change.before.data)) {
            plan_ = it->change.before.data;
            entry_id_ = it->id;
            return;
        }
    }
}

Result<void> SavedPowerPlan::remember_if_empty(const std::string& plan, const BoostMark& mark) {
    std::lock_guard lock(mutex_);
    if (plan_) return {};
    if (journal_) {
        const Result<std::string> id = journal_->record(boost_change(plan, mark));
        if (!id.ok()) return failure(id.error());
        entry_id_ = id.value();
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
    if (plan_ != plan) return;
    plan_.reset();
    // Best effort: an undo line that cannot be written leaves the entry
    // held, and the next start sets the plan once more.
    if (journal_ && !entry_id_.empty()) (void)journal_->undone(entry_id_);
    entry_id_.clear();
}

}  // namespace nerova
