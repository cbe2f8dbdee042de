#include "app/command_registry.h"

#include "actions/action_commands.h"
#include "actions/journal_commands.h"
#include "integration/integration_commands.h"
#include "integration/platform_info.h"
#include "integration/restart_command.h"
#include "monitoring/monitoring_commands.h"

namespace nerova {

CommandTable build_command_table(HiddenCommandRunner& runner, Backends& backends, std::function<void()> restart) {
    CommandTable table;
    register_monitoring_commands(table, runner);
    register_action_commands(table, *backends.boost, *backends.actions);
    register_journal_commands(table, *backends.journal, *backends.undo);
    register_integration_commands(table, *backends.login_entry, *backends.links, *backends.picker);
    register_platform_command(table, backends.platform);
    register_restart_command(table, std::move(restart));
    return table;
}

}  // namespace nerova
