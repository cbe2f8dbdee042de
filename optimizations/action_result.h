#pragma once
// The success value of an optimization action, and the three ways of
// reaching one by starting a Windows program.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "base/result.h"
#include "bridge/json_encoding.h"

namespace nerova {

// Only successes are results: a refused action is the Result's error text.
struct ActionResult {
    std::string message;
    bool opened = false;
};

// Keys "ok" (always true), "message", "opened", in that order.
Json to_json(const ActionResult& result);

// Each form gives an ActionResult, or the French (or system) text the
// command is rejected with.

// Runs the program to completion; exit 0 gives `success_message`.
Result<ActionResult> run_windows_command(HiddenCommandRunner& runner, const std::string& program,
                                         const std::vector<std::string>& args, const std::string& success_message);

// Starts a tool the user keeps open and returns at once: the runner's
// start_detached, or on Windows the shell's own way of opening a program.
using ToolStarter =
    std::function<Result<void, StartFailure>(const std::string& program, const std::vector<std::string>& args)>;

// Starts a tool for the user (at most one argument); answers once it started.
Result<ActionResult> launch_windows_tool(HiddenCommandRunner& runner, const std::string& program,
                                         const std::optional<std::string>& argument, const std::string& label);
Result<ActionResult> launch_windows_tool(const ToolStarter& start, const std::string& program,
                                         const std::optional<std::string>& argument, const std::string& label);

// Opens a settings page through rundll32.exe url.dll,FileProtocolHandler.
Result<ActionResult> open_settings_uri(HiddenCommandRunner& runner, const std::string& uri, const std::string& label);

}  // namespace nerova
