#include "app/command_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripted_runner.h"

namespace nerova {
namespace {

// Each folder registers its own commands; together they are the page's
// whole vocabulary, each name once.
TEST(CommandRegistry, EveryCommandOnceUnderItsName) {
    testing_support::ScriptedRunner runner;
    const CommandTable table = build_command_table(runner, [] {});
    EXPECT_EQ(table.names(),
              (std::vector<std::string>{"apply_game_profile", "detect_running_game", "monitoring_state",
                                        "open_external_url", "pick_game_exe", "restart_app", "restore_windows_profile",
                                        "run_optimization", "set_start_with_windows", "system_snapshot"}));
    EXPECT_TRUE(runner.requests.empty()) << "registering starts no program";
}

}  // namespace
}  // namespace nerova
