#include "app/command_registry.h"

#include "actions/action_commands.h"
#include "app/native_commands.h"
#include "integration/integration_commands.h"
#include "integration/restart_command.h"
#include "monitoring/monitoring_commands.h"

namespace nerova {

CommandTable build_command_table(HiddenCommandRunner& runner, DesktopHooks hooks, Backends backends) {
    CommandTable table;
    register_monitoring_commands(table, runner);
    if (backends == Backends::Windows) {
        register_action_commands(table, runner);
        register_integration_commands(table, runner);
    } else {
        register_native_commands(table, runner, std::move(hooks.choose_file));
    }
    register_restart_command(table, std::move(hooks.restart));
    return table;
}

}  // namespace nerova
