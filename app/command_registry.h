#pragma once
// Every command of the host, each registered once, over the implementations
// start-up picked.

#include <functional>

#include "app/backends.h"
#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"

namespace nerova {

// `backends` must outlive the table. `restart` ends the process and starts
// the executable again.
CommandTable build_command_table(HiddenCommandRunner& runner, Backends& backends, std::function<void()> restart);

}  // namespace nerova
