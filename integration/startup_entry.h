#pragma once
// The current user's sign-in entry under the Run key.

#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "base/result.h"

namespace nerova {

// Arguments of reg.exe that add (with the quoted executable path) or delete
// the entry.
std::vector<std::string> start_entry_reg_args(bool enabled, const std::string& executable_path);

// `executable_path` is what own_executable_path() gave.
Result<void> set_start_with_windows(HiddenCommandRunner& runner, bool enabled,
                                    const Result<std::string, StartFailure>& executable_path);

}  // namespace nerova
