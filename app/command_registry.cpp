/*
 * Builds the command table by handing each group of commands the one implementation it works on.
 * The groups get references into backends, never ownership. The pointers are dereferenced without
 * a test, so boost, journal, undo, sessions and the others must all be set before the call.
 */
#include "app/command_registry.h"

#include "boost/boost_commands.h"
#include "integration/integration_commands.h"
#include "integration/restart_command.h"
#include "monitoring/monitoring_commands.h"
#include "monitoring/platform_info.h"
#include "optimizations/optimization_commands.h"
#include "sessions/session_commands.h"
#include "undo/journal_commands.h"

namespace nerova {

CommandTable build_command_table(HiddenCommandRunner& runner, Backends& backends, std::function<void()> restart) {
    CommandTable table;
    register_monitoring_commands(table, runner);
    register_boost_commands(table, *backends.boost);
    register_optimization_commands(table, *backends.actions);
    register_journal_commands(table, *backends.journal, *backends.undo);
    register_session_commands(table, *backends.sessions);
    register_integration_commands(table, *backends.login_entry, *backends.links, *backends.picker);
    register_platform_command(table, backends.platform);
    register_restart_command(table, std::move(restart));
    return table;
}

}  // namespace nerova
