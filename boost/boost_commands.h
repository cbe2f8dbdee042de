#pragma once
// The boost's commands, over whichever boost start-up picked.

#include "boost/boost_control.h"
#include "bridge/command_table.h"

namespace nerova {

// apply_game_profile, restore_windows_profile, boost_state,
// set_auto_restore, set_auto_boost and keeper_launch_option. `boost` must
// outlive the table.
void register_boost_commands(CommandTable& table, BoostControl& boost);

}  // namespace nerova
