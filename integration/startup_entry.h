#pragma once
// The current user's sign-in entry under the Run key.

#include <string>
#include <vector>

#include "actions/hidden_command_runner.h"
#include "host/command_table.h"

namespace nerova {

// Arguments of reg.exe that add (with the quoted executable path) or delete
// the entry.
std::vector<std::string> start_entry_reg_args(bool enabled, const std::string& executable_path);

CommandOutcome set_start_with_windows(HiddenCommandRunner& runner, bool enabled);

}  // namespace nerova
