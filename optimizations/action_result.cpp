/*
 * Starts Windows programs for the optimization actions and turns what happened into a success
 * message or an error text. Programs that are waited for pass through outcome_of, which judges the
 * exit code; tools left open go through a ToolStarter and are judged only on whether they started.
 */
#include "optimizations/action_result.h"

namespace nerova {
namespace {

// Exit code 0 gives the result; any other code the fixed text; a start
// failure the system's own text.
Result<ActionResult> outcome_of(const Result<std::uint32_t, StartFailure>& run, ActionResult on_success,
                                const std::string& on_exit_failure) {
    // Checked first, because a program that never started has no exit code to read.
    if (!run.ok()) return failure(start_error_text(run.error()));
    if (run.value() != 0) return failure(on_exit_failure);
    return on_success;
}

}  // namespace

Json to_json(const ActionResult& result) {
    Json json = Json::object();
    json["ok"] = true;
    json["message"] = result.message;
    json["opened"] = result.opened;
    return json;
}

Result<ActionResult> run_windows_command(HiddenCommandRunner& runner, const std::string& program,
                                         const std::vector<std::string>& args, const std::string& success_message) {
    // The opened flag is false because the program is waited for, not left open for the user.
    return outcome_of(runner.run_hidden(program, args), ActionResult{success_message, false},
                      "Commande Windows échouée: " + program);
}

Result<ActionResult> launch_windows_tool(HiddenCommandRunner& runner, const std::string& program,
                                         const std::optional<std::string>& argument, const std::string& label) {
    // The lambda holds the runner by reference, which works because the overload below calls it
    // before returning and does not keep it.
    const ToolStarter start = [&runner](const std::string& name, const std::vector<std::string>& args) {
        return runner.start_detached(name, args);
    };
    return launch_windows_tool(start, program, argument, label);
}

Result<ActionResult> launch_windows_tool(const ToolStarter& start, const std::string& program,
                                         const std::optional<std::string>& argument, const std::string& label) {
    // Without an argument the list stays empty, which differs from passing one empty string.
    std::vector<std::string> args;
    if (argument) args.push_back(*argument);
    // The user keeps the tool open as long as they like: the call answers as
    // soon as it started.
    const auto started = start(program, args);
    if (!started.ok()) return failure(start_error_text(started.error()));
    return ActionResult{label + " lancé ✓", true};
}

Result<ActionResult> open_settings_uri(HiddenCommandRunner& runner, const std::string& uri, const std::string& label) {
    // Unlike the tools above, this waits for an exit code: that of rundll32.exe, not of the
    // settings page it opens.
    return outcome_of(runner.run_hidden("rundll32.exe", {"url.dll,FileProtocolHandler", uri}),
                      ActionResult{label + " ouvert ✓", true}, "Impossible d'ouvrir " + label + ".");
}

}  // namespace nerova
