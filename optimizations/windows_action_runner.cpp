#include "optimizations/windows_action_runner.h"

#include <optional>

#include "base/unicode_text.h"
#include "optimizations/optimization_catalogue.h"

namespace nerova {

namespace {

// The cleaning script counts before minus after: files that appear during
// the run can take it below zero, which no user should read.
std::string never_below_zero(std::string printed) {
    const bool negative_count =
        printed.size() > 1 && printed.front() == '-' && printed.find_first_not_of("0123456789", 1) == std::string::npos;
    return negative_count ? std::string("0") : printed;
}

// Judged only by PowerShell's exit code; what it prints to standard error is
// ignored. `emptied_bin`: the bin's own count decides instead, when it has one.
Result<ActionResult> run_script(HiddenCommandRunner& runner, const OptimizationAction& action,
                                const RecycleBinCount& emptied_bin) {
    std::string printed;
    std::uint32_t exit_code = 0;
    if (action.captures_output) {
        // A cleaning script may rightly take minutes: no deadline.
        const auto result = runner.capture_hidden(action.target, action.args, std::nullopt);
        if (!result.ok()) return failure(start_error_text(result.error()));
        exit_code = result.value().exit_code;
        printed = never_below_zero(trim_unicode_whitespace(lossy_text(result.value().stdout_bytes)));
    } else {
        const auto result = runner.run_hidden(action.target, action.args);
        if (!result.ok()) return failure(start_error_text(result.error()));
        exit_code = result.value();
    }
    // Windows PowerShell 5.1's Clear-RecycleBin fails after emptying, and on
    // an empty bin: an empty bin is what the user asked for.
    if (const std::optional<std::uint64_t> left = emptied_bin ? emptied_bin() : std::nullopt) {
        exit_code = *left == 0 ? 0 : 1;
    }
    if (exit_code != 0) return failure(action.failure_text);
    return ActionResult{action.text + printed + action.message_suffix, false};
}

}  // namespace

Result<ActionResult> WindowsActionRunner::run(const std::string& action_name) {
    const OptimizationAction* action = find_optimization_action(action_name);
    if (action == nullptr) return failure("Action inconnue: " + action_name);

    switch (action->kind) {
        case ActionKind::SettingsPage: return open_settings_uri(runner_, action->target, action->text);
        case ActionKind::Tool: {
            const std::optional<std::string> argument =
                action->args.empty() ? std::nullopt : std::optional<std::string>(action->args.front());
            if (start_tool_) return launch_windows_tool(start_tool_, action->target, argument, action->text);
            return launch_windows_tool(runner_, action->target, argument, action->text);
        }
        case ActionKind::Command: return run_windows_command(runner_, action->target, action->args, action->text);
        case ActionKind::Script:
            return run_script(runner_, *action, action_name == "recycle_clean" ? count_bin_ : RecycleBinCount{});
    }
    return failure("Action inconnue: " + action_name);
}

std::vector<std::string> WindowsActionRunner::supported() const {
    std::vector<std::string> names;
    for (const OptimizationAction& action : optimization_actions()) names.push_back(action.name);
    return names;
}

}  // namespace nerova
