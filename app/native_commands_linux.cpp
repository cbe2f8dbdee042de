/*
 * Fills the command table from two sets, actions then integration; the chooser goes only to the
 * second, moved since nothing here needs it afterwards.
 */
#include "actions/action_commands.h"
#include "app/native_commands.h"
#include "integration/integration_commands.h"

namespace nerova {

void register_native_commands(CommandTable& table, HiddenCommandRunner& runner, ChooseFile choose_file) {
    register_linux_action_commands(table, runner);
    register_linux_integration_commands(table, std::move(choose_file));
}

}  // namespace nerova
