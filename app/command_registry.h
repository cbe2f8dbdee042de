#pragma once
// Every command of the host, each registered beside the code it runs.

#include <functional>

#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"

namespace nerova {

// `restart` ends the process and starts the executable again.
CommandTable build_command_table(HiddenCommandRunner& runner, std::function<void()> restart);

}  // namespace nerova
