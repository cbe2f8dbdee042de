/*
 * Passes actions to the Linux table, asking for the current desktop anew at each call, so a
 * changed answer takes effect at once.
 */
#include "optimizations/linux_action_runner.h"

namespace nerova {

Result<ActionResult> LinuxActionRunner::run(const std::string& action_name) {
    return run_linux_optimization(runner_, action_name, desktop_from(system_.current_desktop()), system_.places());
}

std::vector<std::string> LinuxActionRunner::supported() const {
    return supported_linux_actions(desktop_from(system_.current_desktop()), system_.installed);
}

}  // namespace nerova
