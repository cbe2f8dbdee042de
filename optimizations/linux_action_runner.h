#pragma once
// The optimization actions as a Linux desktop carries them out: the running
// desktop's panels and tools, a command, or the host's own work, from the
// Linux table. An action is offered when the program it needs is installed.

#include <functional>
#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "optimizations/action_runner.h"
#include "optimizations/linux_actions.h"

namespace nerova {

// What the runner reads from the system at each call.
struct LinuxSystem {
    // XDG_CURRENT_DESKTOP, or empty when unset.
    std::function<std::string()> current_desktop;
    // Whether a program of that name is on PATH.
    std::function<bool(const std::string&)> installed;
    // Where the host's own work happens.
    std::function<LinuxPlaces()> places;
};

class LinuxActionRunner final : public ActionRunner {
public:
    LinuxActionRunner(HiddenCommandRunner& runner, LinuxSystem system) : runner_(runner), system_(std::move(system)) {}

    Result<ActionResult> run(const std::string& action_name) override;
    std::vector<std::string> supported() const override;

private:
    HiddenCommandRunner& runner_;
    LinuxSystem system_;
};

// The environment, PATH and folders of this process: $TMPDIR (or /tmp),
// Steam's shader caches under the XDG data folder, /sys/class/net
// (linux_action_runner_linux.cpp).
LinuxSystem this_linux_system();

}  // namespace nerova
