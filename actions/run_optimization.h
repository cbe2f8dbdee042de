#pragma once
// Carries out one action of the optimization table.

#include <string>

#include "actions/action_result.h"
#include "base/hidden_command_runner.h"

namespace nerova {

// "Action inconnue: <name>" for a name outside the table; nothing starts.
Result<ActionResult> run_optimization(HiddenCommandRunner& runner, const std::string& action_name);

}  // namespace nerova
