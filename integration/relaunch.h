#pragma once
// Starts this program's own executable again with the given command line
// (program name first). The new instance is not waited for: it outlives us.

#include <string>
#include <vector>

namespace nerova {

// False when the new instance could not be started.
bool start_own_executable(const std::vector<std::string>& command_line);

}  // namespace nerova
