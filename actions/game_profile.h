#pragma once
// Boosting a game (power plan + priority class) and putting the user's own
// power plan back afterwards.

#include <string>

#include "base/hidden_command_runner.h"
#include "actions/power_scheme.h"
#include "bridge/command_table.h"

namespace nerova {

// Success: the French confirmation sentence as a JSON string.
CommandOutcome apply_game_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved, const std::string& process_name,
                                  bool safe_mode);

CommandOutcome restore_windows_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved);

}  // namespace nerova
