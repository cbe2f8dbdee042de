#pragma once
// The optimization actions as Windows carries them out: the catalogue's
// settings pages, tools, commands and PowerShell scripts, each started
// through the runner. Every action of the catalogue is offered.

#include <string>
#include <vector>

#include "actions/action_runner.h"
#include "base/hidden_command_runner.h"

namespace nerova {

class WindowsActionRunner final : public ActionRunner {
public:
    explicit WindowsActionRunner(HiddenCommandRunner& runner) : runner_(runner) {}

    Result<ActionResult> run(const std::string& action_name) override;
    std::vector<std::string> supported() const override;

private:
    HiddenCommandRunner& runner_;
};

}  // namespace nerova
