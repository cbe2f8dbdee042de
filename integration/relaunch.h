#pragma once
// Starts this program's own executable again. The new instance is not
// waited for: it outlives us.

#include <string>
#include <vector>

namespace nerova {

// `command_line` is this instance's, program name first. Linux starts the
// running file with it whole; Windows starts the executable's full path with
// the arguments that follow the name. False when nothing could be started.
bool start_own_executable(const std::vector<std::string>& command_line);

// Called while our window still has the foreground, before it closes: the
// instance started after it may then bring its own window to the front.
void let_next_instance_take_foreground();

// This instance's command line as the C runtime splits it, program name
// first. Windows builds only (a Linux main has it in argv).
std::vector<std::string> own_command_line();

}  // namespace nerova
