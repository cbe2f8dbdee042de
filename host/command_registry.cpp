/*
 * Builds the command table by passing one empty table through the monitoring, action and
 * integration registrations in turn, each given the same runner.
 */
#include "host/command_registry.h"

#include "actions/action_commands.h"
#include "integration/integration_commands.h"
#include "monitoring/monitoring_commands.h"

namespace nerova {

CommandTable build_command_table(HiddenCommandRunner& runner, [[maybe_unused]] std::function<void()> restart) {
    CommandTable table;
    register_monitoring_commands(table, runner);
    register_action_commands(table, runner);
    register_integration_commands(table, runner);
    return table;
}

}  // namespace nerova
