#pragma once
// restart_app: hands the restart to the application and never answers.

#include <functional>

#include "bridge/command_table.h"

namespace nerova {

void register_restart_command(CommandTable& table, std::function<void()> restart);

}  // namespace nerova
