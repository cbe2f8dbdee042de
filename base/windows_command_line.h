#pragma once
// The command line Windows hands to a new process: each argument quoted the
// way CommandLineToArgvW (and the C runtime) splits it back.

#include <string>
#include <string_view>
#include <vector>

namespace nerova {

// One argument, quoted only when it is empty or holds a blank or tab.
std::string quote_windows_argument(std::string_view argument);

// Program name first, then every argument, separated by one blank.
std::string windows_command_line(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace nerova
