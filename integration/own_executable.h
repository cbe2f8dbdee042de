#pragma once
// The full path of the running executable (own_executable_linux.cpp /
// own_executable_windows.cpp).

#include <string>

#include "base/hidden_command_runner.h"

namespace nerova {

Result<std::string, StartFailure> own_executable_path();

}  // namespace nerova
