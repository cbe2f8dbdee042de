#pragma once
// This system's own implementations of the desktop commands: the boost, the
// optimization actions, start at login, links and the picker.

#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"
#include "integration/game_picker.h"

namespace nerova {

// native_commands_linux.cpp: the Linux desktop's means; native_commands_windows.cpp: the Windows programs.
void register_native_commands(CommandTable& table, HiddenCommandRunner& runner, ChooseFile choose_file);

}  // namespace nerova
