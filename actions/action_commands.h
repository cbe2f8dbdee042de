#pragma once
// Commands that change Windows: the game profile and the optimization actions.

#include "actions/power_scheme.h"
#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"

namespace nerova {

// apply_game_profile, restore_windows_profile, run_optimization. The profile
// commands share `saved` (the process-wide cell unless a test gives its own).
void register_action_commands(CommandTable& table, HiddenCommandRunner& runner,
                              SavedPowerScheme& saved = saved_power_scheme());

}  // namespace nerova
