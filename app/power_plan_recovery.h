#pragma once
// Start-up undoes a boost the last run could not (it crashed, was killed or
// restarted mid-boost): the plan it left in the data folder goes back first.

#include <filesystem>

#include "actions/power_scheme.h"
#include "base/hidden_command_runner.h"
#include "base/result.h"

namespace nerova {

inline constexpr const char* kPowerPlanFileName = "power-plan-to-restore";

// From now on `saved` is kept in the data folder. Nothing to do is success;
// a failed restore keeps the file for the next start or restore.
Result<void> recover_power_plan(HiddenCommandRunner& runner, SavedPowerScheme& saved,
                                const std::filesystem::path& data_folder);

}  // namespace nerova
