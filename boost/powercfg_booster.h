#pragma once
// The Windows boost through programs the runner starts: powercfg switches the
// power plan, PowerShell raises the game's priority class (a refusal is said
// and journaled), and the user's own
// plan goes back on restore, also after a crash (it is kept in a file).
// Applies and restores are carried out in arrival order.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "boost/arrival_order.h"
#include "boost/booster.h"
#include "boost/power_plan.h"
#include "journal/journal.h"

namespace nerova {

// A cold Windows PowerShell on a hard disk, or under an antivirus scan, takes
// seconds to start: longer than a query, yet never for ever.
inline constexpr std::chrono::milliseconds kPriorityDeadline{15000};

class PowercfgBooster final : public Booster {
public:
    // The journal at `journal_file` keeps the user's plan across a crash;
    // empty keeps it in memory only.
    PowercfgBooster(HiddenCommandRunner& runner, std::filesystem::path journal_file);

    void describe_next_apply(const BoostTrigger& trigger) override;
    Result<std::string> apply(const std::string& process_name, bool safe_mode) override;
    Result<std::string> restore() override;
    // Restores the plan a previous run left in the file; a failed restore
    // keeps the file for the next start or restore. A saved plan that can no
    // longer be set gives way to Balanced, and the file is dropped.
    Result<void> recover() override;
    BoostState state() const override;

private:
    Result<std::string> give_back();
    // The exit code of a program ended past `deadline` (a timed-out failure then).
    Result<std::uint32_t, StartFailure> run_within(const std::string& program, const std::vector<std::string>& args,
                                                   std::chrono::milliseconds deadline = kQueryDeadline);
    // The profile's plan switched to: its success text.
    Result<std::string> switch_to(const std::string& plan, const char* applied_text);
    Result<std::string> switch_to_performance();
    // False when the game refused: the journal then records it.
    bool raise_priority(const std::string& process_name, const char* priority_class);

    HiddenCommandRunner& runner_;
    Journal journal_;
    ArrivalOrder order_;  // applies and restores, one at a time
    SavedPowerPlan saved_;
    mutable std::mutex mutex_;
    std::optional<std::string> boosted_;
    BoostTrigger next_;  // said for the next apply, then forgotten
};

}  // namespace nerova
