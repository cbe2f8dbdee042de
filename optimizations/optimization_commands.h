#pragma once
// The optimization actions' commands, over whichever runner start-up picked.

#include "bridge/command_table.h"
#include "optimizations/action_runner.h"

namespace nerova {

// run_optimization and action_support. `actions` must outlive the table.
void register_optimization_commands(CommandTable& table, ActionRunner& actions);

}  // namespace nerova
