#pragma once
// The boost's commands, over whichever boost start-up picked.

#include "boost/boost_control.h"
#include "bridge/command_table.h"

namespace nerova {

// apply_game_profile, restore_windows_profile, boost_state and
// set_auto_restore. `boost` must outlive the table.
void register_boost_commands(CommandTable& table, BoostControl& boost);

}  // namespace nerova
