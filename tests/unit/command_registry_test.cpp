/*
 * Builds the command table once for each of two backend choices and checks that it reports the
 * same twelve names both times. A scripted runner takes the place of real program launches, and
 * its request list shows whether building the table ran anything.
 */
#include "app/command_registry.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripted_runner.h"

namespace nerova {
namespace {

// Together the folders' commands are the page's whole vocabulary, each
// name once, whichever implementations serve them.
TEST(CommandRegistry, EveryCommandOnceUnderItsNameWithEitherBackends) {
    for (const BackendChoice choice : {BackendChoice::Native, BackendChoice::Windows}) {
        // A fresh runner for each pass keeps one choice's requests from counting against the
        // other.
        testing_support::ScriptedRunner runner;
        Backends backends = pick_backends(
            choice, {runner, {}, []() -> Result<std::optional<std::string>> { return std::optional<std::string>(); }});
        const CommandTable table = build_command_table(runner, backends, [] {});
        // Vector equality is ordered, so names() must return them alphabetically; a missing, extra
        // or repeated name fails.
        EXPECT_EQ(table.names(),
                  (std::vector<std::string>{"action_support", "apply_game_profile", "detect_running_game",
                                            "monitoring_state", "open_external_url", "pick_game_exe", "platform_info",
                                            "restart_app", "restore_windows_profile", "run_optimization",
                                            "set_start_with_windows", "system_snapshot"}));
        EXPECT_TRUE(runner.requests.empty()) << "registering starts no program";
    }
}

}  // namespace
}  // namespace nerova
