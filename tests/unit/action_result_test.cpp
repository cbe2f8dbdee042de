/*
 * Checks how Windows actions turn a program's fate into an ActionResult or an error text. The
 * first test drives the plain functions through a ScriptedRunner with the same three fates: exit
 * 0, exit 1 and failure to start. The next follows a result through to_json into a CommandOutcome.
 * The last two use WindowsActionRunner, which takes a second way of starting programs, and check
 * that tools go there and not to the runner.
 */
#include "optimizations/action_result.h"

#include <functional>

#include <gtest/gtest.h>

#include "bridge/command_table.h"
#include "bridge/json_encoding.h"
#include "optimizations/windows_action_runner.h"
#include "scripted_runner.h"

namespace nerova {
namespace {

using testing_support::RunnerRequest;
using testing_support::ScriptedRunner;

// One way of running an action, with the request it must make and the texts it must give.
struct FormCase {
    const char* label;
    // Takes the runner as a parameter so that one case can be called several times against the
    // same script of answers.
    std::function<Result<ActionResult>(HiddenCommandRunner&)> call;
    RunnerRequest expected_request;
    const char* success_message;
    bool opened;
    const char* exit_failure_text;  // null: started and left running, its exit code never read
};

// The fourth field of a request is true for tools that are started and left running. Opening a
// settings page also reports opened, yet leaves that field unset, because it goes through
// rundll32.exe and its exit code is read.
std::vector<FormCase> form_cases() {
    return {
        {"run_windows_command",
         [](HiddenCommandRunner& r) { return run_windows_command(r, "ipconfig", {"/flushdns"}, "Cache DNS vidé ✓"); },
         {"ipconfig", {"/flushdns"}, false},
         "Cache DNS vidé ✓",
         false,
         "Commande Windows échouée: ipconfig"},
        {"launch_with_argument",
         [](HiddenCommandRunner& r) {
             return launch_windows_tool(r, "mmc.exe", std::string("services.msc"), "Services");
         },
         {"mmc.exe", {"services.msc"}, false, true},
         "Services lancé ✓",
         true,
         nullptr},
        {"launch_without_argument",
         [](HiddenCommandRunner& r) {
             return launch_windows_tool(r, "taskmgr.exe", std::nullopt, "Gestionnaire des tâches");
         },
         {"taskmgr.exe", {}, false, true},
         "Gestionnaire des tâches lancé ✓",
         true,
         nullptr},
        {"open_settings_uri",
         [](HiddenCommandRunner& r) { return open_settings_uri(r, "ms-settings:windowsupdate", "Windows Update"); },
         {"rundll32.exe", {"url.dll,FileProtocolHandler", "ms-settings:windowsupdate"}, false},
         "Windows Update ouvert ✓",
         true,
         "Impossible d'ouvrir Windows Update."},
    };
}

TEST(ActionForms, ExitZeroNonZeroAndStartFailure) {
    for (const FormCase& c : form_cases()) {
        SCOPED_TRACE(c.label);
        ScriptedRunner runner;
        // Each call below uses up one of these answers, so their order must match the order of the
        // calls: success, bad exit, failure to start.
        runner.will_exit(0);
        runner.will_exit(1);
        runner.will_fail_to_start(5, "Access is denied.");

        const Result<ActionResult> ok = c.call(runner);
        ASSERT_TRUE(ok.ok());
        EXPECT_EQ(ok.value().message, c.success_message);
        EXPECT_EQ(ok.value().opened, c.opened);

        if (c.exit_failure_text != nullptr) {
            EXPECT_EQ(c.call(runner).error(), c.exit_failure_text);
        } else {
            // The scripted exit code 1 must not turn into an error here, as a tool left running
            // has no exit code to read yet.
            EXPECT_TRUE(c.call(runner).ok());
        }
        // Failing to start is reported in the same way by all the forms, even those that ignore
        // exit codes: the system's text, then its number in brackets.
        EXPECT_EQ(c.call(runner).error(), "Access is denied. (os error 5)");

        // Three calls must make three requests, so nothing is retried. The check stops the test
        // before the first request is read from a shorter list.
        ASSERT_EQ(runner.requests.size(), 3U);
        EXPECT_EQ(runner.requests[0], c.expected_request);
    }
}

TEST(ActionForms, ResultEncodesWithKeysInOrderAndFailureAsText) {
    // Mirrors the path of a command's answer: map encodes the value of a success and lets a
    // failure through with its text untouched.
    const auto answer = [](const Result<ActionResult>& result) {
        return CommandOutcome(result.map([](const ActionResult& value) { return to_json(value); }));
    };
    const CommandOutcome ok = answer(ActionResult{"Mode Jeu activé ✓", false});
    EXPECT_EQ(ok.kind, OutcomeKind::Success);
    // Compared as text, so the order ok, message, opened is part of what is checked.
    EXPECT_EQ(encode_json(ok.value), R"({"ok":true,"message":"Mode Jeu activé ✓","opened":false})");

    const CommandOutcome failed = answer(failure("Commande Windows échouée: reg"));
    EXPECT_EQ(failed.kind, OutcomeKind::Failure);
    EXPECT_EQ(failed.error, "Commande Windows échouée: reg");
}

// Tools go to the starter the runner was given, with the catalogue's program
// and argument; nothing of theirs reaches the hidden runner.
TEST(ActionForms, ToolsGoToTheGivenStarterNotTheRunner) {
    struct Case {
        const char* action;
        RunnerRequest expected;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"open_taskmgr", {"taskmgr.exe", {}, false, true}, "Gestionnaire des tâches lancé ✓"},
        {"open_services", {"mmc.exe", {"services.msc"}, false, true}, "Services Windows lancé ✓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ScriptedRunner runner;
        std::vector<RunnerRequest> started;
        // Stands in for the starter and notes each request in the shape the runner would record,
        // so both can be compared with the same type. It refers to the local list, which is
        // declared before the action runner that holds this function.
        WindowsActionRunner actions(runner, [&](const std::string& program, const std::vector<std::string>& args) {
            started.push_back({program, args, false, true});
            // An empty result means the program started.
            return Result<void, StartFailure>{};
        });
        const Result<ActionResult> outcome = actions.run(c.action);
        ASSERT_TRUE(outcome.ok()) << outcome.error();
        EXPECT_EQ(outcome.value().message, c.message);
        EXPECT_TRUE(outcome.value().opened);
        ASSERT_EQ(started.size(), 1U);
        EXPECT_EQ(started[0], c.expected);
        EXPECT_TRUE(runner.requests.empty());
    }
}

// A refusal from the starter must reach the caller as the system worded it, with the number added:
// 1223 gives "(os error 1223)".
TEST(ActionForms, AToolTheStarterRefusesGivesTheSystemsText) {
    ScriptedRunner runner;
    WindowsActionRunner actions(runner, [](const std::string&, const std::vector<std::string>&) {
        return Result<void, StartFailure>{failure(StartFailure{1223, "The operation was canceled by the user."})};
    });
    EXPECT_EQ(actions.run("open_taskmgr").error(), "The operation was canceled by the user. (os error 1223)");
}

}  // namespace
}  // namespace nerova
