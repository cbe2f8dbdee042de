#pragma once
// The commands of the boost and the optimization actions, over whichever
// implementations start-up picked.

#include "actions/action_runner.h"
#include "actions/boost_control.h"
#include "bridge/command_table.h"

namespace nerova {

// apply_game_profile, restore_windows_profile, boost_state,
// set_auto_restore, run_optimization and action_support. Both objects must
// outlive the table.
void register_action_commands(CommandTable& table, BoostControl& boost, ActionRunner& actions);

}  // namespace nerova
