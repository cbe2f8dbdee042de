#pragma once
// Commands that connect the program with the desktop around it
// (restart_app lives with the window).

#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"
#include "integration/game_picker.h"

namespace nerova {

// set_start_with_windows, open_external_url, pick_game_exe.
// The Windows programs, started through the runner.
void register_integration_commands(CommandTable& table, HiddenCommandRunner& runner);

// The Linux desktop's own means (integration_commands_linux.cpp): an XDG
// autostart entry, GIO's default handler for links, `choose_file` for the picker.
void register_linux_integration_commands(CommandTable& table, ChooseFile choose_file);

}  // namespace nerova
