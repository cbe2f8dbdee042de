#include "host/command_registry.h"

#include "monitoring/monitoring_commands.h"

namespace nerova {

CommandTable build_command_table(HiddenCommandRunner& runner, [[maybe_unused]] std::function<void()> restart) {
    CommandTable table;
    register_monitoring_commands(table, runner);
    return table;
}

}  // namespace nerova
