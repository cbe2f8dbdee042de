#pragma once
// The optimization actions as Windows carries them out: the catalogue's
// settings pages, tools, commands and PowerShell scripts, each started
// through the runner. Every action of the catalogue is offered.

#include <string>
#include <utility>
#include <vector>

#include "base/hidden_command_runner.h"
#include "optimizations/action_result.h"
#include "optimizations/action_runner.h"
#include "optimizations/recycle_bin.h"

namespace nerova {

class WindowsActionRunner final : public ActionRunner {
public:
    // Tools go to `start_tool` when given, else to the runner's start_detached.
    // The recycle bin's emptying is judged by `count_bin`.
    explicit WindowsActionRunner(HiddenCommandRunner& runner, ToolStarter start_tool = {},
                                 RecycleBinCount count_bin = recycle_bin_items)
        : runner_(runner), start_tool_(std::move(start_tool)), count_bin_(std::move(count_bin)) {}

    Result<ActionResult> run(const std::string& action_name) override;
    std::vector<std::string> supported() const override;

private:
    HiddenCommandRunner& runner_;
    ToolStarter start_tool_;
    RecycleBinCount count_bin_;
};

}  // namespace nerova
