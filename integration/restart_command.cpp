/*
 * Registers restart_app, which runs the given callback and then returns an outcome without an
 * answer.
 */
#include "integration/restart_command.h"

namespace nerova {

void register_restart_command(CommandTable& table, std::function<void()> restart) {
    table.add("restart_app", {}, [restart = std::move(restart)](const DecodedArgs&) {
        restart();
        return CommandOutcome::no_answer();
    });
}

}  // namespace nerova
