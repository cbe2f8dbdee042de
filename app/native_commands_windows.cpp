#include "actions/action_commands.h"
#include "app/native_commands.h"
#include "integration/integration_commands.h"

namespace nerova {

// Windows' picker is a PowerShell dialog started through the runner.
void register_native_commands(CommandTable& table, HiddenCommandRunner& runner, ChooseFile) {
    register_action_commands(table, runner);
    register_integration_commands(table, runner);
}

}  // namespace nerova
