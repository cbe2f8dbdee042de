#include "actions/action_result.h"

#include <gtest/gtest.h>

#include <functional>

#include "bridge/json_encoding.h"
#include "scripted_runner.h"

namespace nerova {
namespace {

using testing_support::RunnerRequest;
using testing_support::ScriptedRunner;

struct FormCase {
    const char* label;
    std::function<ActionOutcome(HiddenCommandRunner&)> call;
    RunnerRequest expected_request;
    const char* success_message;
    bool opened;
    const char* exit_failure_text;
};

std::vector<FormCase> form_cases() {
    return {
        {"run_windows_command",
         [](HiddenCommandRunner& r) { return run_windows_command(r, "ipconfig", {"/flushdns"}, "Cache DNS vidé ✓"); },
         {"ipconfig", {"/flushdns"}, false}, "Cache DNS vidé ✓", false, "Commande Windows échouée: ipconfig"},
        {"launch_with_argument",
         [](HiddenCommandRunner& r) { return launch_windows_tool(r, "mmc.exe", std::string("services.msc"), "Services"); },
         {"mmc.exe", {"services.msc"}, false}, "Services lancé ✓", true, "Services n'a pas pu être lancé."},
        {"launch_without_argument",
         [](HiddenCommandRunner& r) { return launch_windows_tool(r, "taskmgr.exe", std::nullopt, "Gestionnaire des tâches"); },
         {"taskmgr.exe", {}, false}, "Gestionnaire des tâches lancé ✓", true,
         "Gestionnaire des tâches n'a pas pu être lancé."},
        {"open_settings_uri",
         [](HiddenCommandRunner& r) { return open_settings_uri(r, "ms-settings:windowsupdate", "Windows Update"); },
         {"rundll32.exe", {"url.dll,FileProtocolHandler", "ms-settings:windowsupdate"}, false},
         "Windows Update ouvert ✓", true, "Impossible d'ouvrir Windows Update."},
    };
}

TEST(ActionForms, ExitZeroNonZeroAndStartFailure) {
    for (const FormCase& c : form_cases()) {
        SCOPED_TRACE(c.label);
        ScriptedRunner runner;
        runner.will_exit(0);
        runner.will_exit(1);
        runner.will_fail_to_start(5, "Access is denied.");

        ActionOutcome ok = c.call(runner);
        ASSERT_TRUE(std::holds_alternative<ActionResult>(ok));
        EXPECT_TRUE(std::get<ActionResult>(ok).ok);
        EXPECT_EQ(std::get<ActionResult>(ok).message, c.success_message);
        EXPECT_EQ(std::get<ActionResult>(ok).opened, c.opened);

        EXPECT_EQ(std::get<std::string>(c.call(runner)), c.exit_failure_text);
        EXPECT_EQ(std::get<std::string>(c.call(runner)), "Access is denied. (os error 5)");

        ASSERT_EQ(runner.requests.size(), 3U);
        EXPECT_EQ(runner.requests[0], c.expected_request);
    }
}

TEST(ActionForms, ResultEncodesWithKeysInOrderAndFailureAsText) {
    CommandOutcome ok = to_command_outcome(ActionResult{true, "Mode Jeu activé ✓", false});
    EXPECT_EQ(ok.kind, CommandOutcome::Kind::Success);
    EXPECT_EQ(encode_json(ok.value), R"({"ok":true,"message":"Mode Jeu activé ✓","opened":false})");

    CommandOutcome failed = to_command_outcome(std::string("Commande Windows échouée: reg"));
    EXPECT_EQ(failed.kind, CommandOutcome::Kind::Failure);
    EXPECT_EQ(failed.error, "Commande Windows échouée: reg");
}

}  // namespace
}  // namespace nerova
