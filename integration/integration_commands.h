#pragma once
// The commands that connect the program with the system around it (start at
// login, links, the game picker), over whichever implementations start-up
// picked. restart_app is registered beside them (restart_command.h).

#include "bridge/command_table.h"
#include "integration/game_picker.h"
#include "integration/link_opener.h"
#include "integration/login_entry.h"

namespace nerova {

// set_start_with_windows, open_external_url, pick_game_exe. The objects must
// outlive the table.
void register_integration_commands(CommandTable& table, LoginEntry& login_entry, LinkOpener& links, GamePicker& picker);

}  // namespace nerova
