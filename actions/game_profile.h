#pragma once
// Boosting a game (power plan + priority class) and putting the user's own
// power plan back afterwards.

#include <string>

#include "actions/power_scheme.h"
#include "base/hidden_command_runner.h"
#include "base/result.h"

namespace nerova {

// Success: the French confirmation sentence.
Result<std::string> apply_game_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved,
                                       const std::string& process_name, bool safe_mode);

Result<std::string> restore_windows_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved);

}  // namespace nerova
