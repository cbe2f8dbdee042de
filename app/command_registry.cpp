#include "app/command_registry.h"

#include "actions/action_commands.h"
#include "integration/integration_commands.h"
#include "integration/restart_command.h"
#include "monitoring/monitoring_commands.h"

namespace nerova {

CommandTable build_command_table(HiddenCommandRunner& runner, std::function<void()> restart) {
    CommandTable table;
    register_monitoring_commands(table, runner);
    register_action_commands(table, runner);
    register_integration_commands(table, runner);
    register_restart_command(table, std::move(restart));
    return table;
}

}  // namespace nerova
