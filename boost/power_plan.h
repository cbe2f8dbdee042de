#pragma once
// The Windows power plan remembered before the first boost, and how it is
// read from `powercfg /getactivescheme`. The plan is kept in the journal of
// changes, as the boost's entry.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "journal/journal.h"

namespace nerova {

// What a restore switches to when no plan is held or the user's could not
// be read.
inline constexpr const char* kBalancedPlan = "SCHEME_BALANCED";

// Ultimate Performance, which `powercfg /list` shows only where it exists.
inline constexpr const char* kUltimatePlanGuid = "e9a42b02-d5df-448d-aa00-03f14749eb61";

enum class PerformancePlan { HighPerformance, Ultimate, None };

// The fastest plan `powercfg /list` shows, by the GUID Windows gives each:
// High performance, else Ultimate Performance.
PerformancePlan best_performance_plan(std::string_view powercfg_list);

// The first white-space separated token of 36 bytes holding exactly four
// hyphens: the plan's GUID, whatever language the rest of the line is in.
std::optional<std::string> find_plan_guid(std::string_view powercfg_output);

// Empty or holding a plan, under one lock that is never held while a
// program runs. The Windows booster owns one.
class SavedPowerPlan {
public:
    // From now on a held plan is also kept in the journal `file`, so a
    // crash mid-boost cannot lose it; a plan a previous run left there (or in
    // a plan file beside it, read once and removed) is held at once.
    void keep_in(std::filesystem::path file);

    // Holds `plan` unless one is already held: the first boost's reading
    // wins. On the disk before this returns; a file that cannot be written
    // holds nothing (error: the system's reason).
    // `mark`: who asked for the boost, for the journal.
    Result<void> remember_if_empty(const std::string& plan, const BoostMark& mark = {});

    std::optional<std::string> held() const;

    // Forgets `plan` and writes its undo, if it is still the one held.
    void forget(const std::string& plan);

private:
    mutable std::mutex mutex_;
    std::optional<std::string> plan_;
    std::string entry_id_;  // the plan's entry in the journal
    std::unique_ptr<Journal> journal_;
};

// Where a boost of an earlier version kept the plan, beside the journal.
inline constexpr const char* kLegacyPlanFileName = "power-plan-to-restore";

// Reads the plan a previous run left in `file`: a plan name or GUID, one
// line; anything else is no plan.
std::optional<std::string> read_plan_file(const std::filesystem::path& file);

}  // namespace nerova
