#pragma once
// Commands that change Windows: the game profile and the optimization actions.

#include "actions/power_scheme.h"
#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"

namespace nerova {

// The Windows programs: apply_game_profile, restore_windows_profile,
// run_optimization, and action_support (every action). The profile commands
// share `saved` (the process-wide cell unless a test gives its own).
void register_action_commands(CommandTable& table, HiddenCommandRunner& runner,
                              SavedPowerScheme& saved = saved_power_scheme());

// The Linux desktop's own means (action_commands_linux.cpp):
// power-profiles-daemon and GameMode for the boost, the desktop's panels and
// tools for the actions, and action_support answering what this system offers.
void register_linux_action_commands(CommandTable& table, HiddenCommandRunner& runner);

}  // namespace nerova
