// Emptying the recycle bin is judged by the bin: PowerShell 5.1's
// Clear-RecycleBin exits 1 after emptying and on an empty bin.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "optimizations/windows_action_runner.h"
#include "scripted_runner.h"

namespace nerova {
namespace {

using testing_support::ScriptedRunner;

// Each row pairs an exit code with the number of items left, and the count wins whenever there is
// one: exit 1 with 0 items left is a success, exit 0 with 3 items left is a failure. Only when the
// counter returns nullopt does the exit code decide.
TEST(RecycleBinJudge, TheBinDecidesWhateverPowerShellExitsWith) {
    struct Case {
        const char* label;
        std::uint32_t powershell_exit;
        std::optional<std::uint64_t> left;  // items after the script; none: the bin cannot tell
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"stale error after emptying", 1, 0, true},
        {"clean exit, bin emptied", 0, 0, true},
        {"clean exit, items left", 0, 3, false},
        {"error, items left", 1, 3, false},
        {"no count, exit code decides (0)", 0, std::nullopt, true},
        {"no count, exit code decides (1)", 1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A fresh runner per row holds exactly one scripted answer, so a second PowerShell call
        // within a row would get a start failure.
        ScriptedRunner runner;
        runner.will_exit(c.powershell_exit);
        int counted = 0;
        WindowsActionRunner actions(runner, {}, [&]() -> std::optional<std::uint64_t> {
            ++counted;
            return c.left;
        });
        const auto outcome = actions.run("recycle_clean");
        EXPECT_EQ(counted, 1) << c.label;
        if (c.emptied) {
            // The streamed text is evaluated only when the assertion fails, so error() is not read
            // on a success, where it would throw.
            ASSERT_TRUE(outcome.ok()) << c.label << ": " << outcome.error();
            EXPECT_EQ(outcome.value().message, "Corbeille vidée ✓") << c.label;
        } else {
            ASSERT_FALSE(outcome.ok()) << c.label;
            EXPECT_EQ(outcome.error(), "Impossible de vider la corbeille.") << c.label;
        }
    }
}

// The bin counter must not be consulted for other actions. Its answer of 0 would otherwise turn
// the exit code 1 of "network_diag" into a success.
TEST(RecycleBinJudge, OtherScriptsKeepTheirExitCode) {
    ScriptedRunner runner;
    runner.will_exit(1);
    int counted = 0;
    WindowsActionRunner actions(runner, {}, [&]() -> std::optional<std::uint64_t> {
        ++counted;
        return 0;
    });
    EXPECT_FALSE(actions.run("network_diag").ok());
    EXPECT_EQ(counted, 0);
}

// The counter reports an empty bin here, yet a start failure still wins over it. The error is the
// runner's message with the code appended as "(os error 2)".
TEST(RecycleBinJudge, APowerShellThatCannotStartIsStillAFailure) {
    ScriptedRunner runner;
    runner.will_fail_to_start(2, "Le fichier spécifié est introuvable.");
    WindowsActionRunner actions(runner, {}, []() -> std::optional<std::uint64_t> { return 0; });
    const auto outcome = actions.run("recycle_clean");
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), "Le fichier spécifié est introuvable. (os error 2)");
}

}  // namespace
}  // namespace nerova
