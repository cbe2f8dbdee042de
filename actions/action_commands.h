#pragma once
// The commands of the boost and the optimization actions, over whichever
// implementations start-up picked.

#include "actions/action_runner.h"
#include "actions/booster.h"
#include "bridge/command_table.h"

namespace nerova {

// apply_game_profile, restore_windows_profile, run_optimization and
// action_support. Both objects must outlive the table.
void register_action_commands(CommandTable& table, Booster& booster, ActionRunner& actions);

}  // namespace nerova
