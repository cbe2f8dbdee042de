#pragma once
// Commands that connect the program with the desktop around it
// (restart_app lives with the window).

#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"

namespace nerova {

// set_start_with_windows, open_external_url, pick_game_exe.
void register_integration_commands(CommandTable& table, HiddenCommandRunner& runner);

}  // namespace nerova
