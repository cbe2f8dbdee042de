#pragma once
// `nerova_devtool call COMMAND [JSON]`: one call through the real dispatcher.

#include <ostream>
#include <string>
#include <vector>

#include "bridge/command_table.h"

namespace nerova::devtool {

// `args` are the words after "call". Prints the answer as one line of
// compact JSON on `out`; returns 0 for a success answer, 1 for a failure
// answer and 2 for a usage error (explained on `err`).
int call(const CommandTable& table, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace nerova::devtool
