/*
 * Builds the whole command table for both backend choices and holds it against two references: a
 * list of names written out here, and the interface's JSON map with its argument keys and kinds.
 * For each choice a scripted runner is made first, then the backends on top of it, then the table
 * from both, so they are destroyed in the reverse order. A new command therefore has to be added
 * to the list and to the map as well as registered.
 */
#include "app/command_registry.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../unit/scripted_runner.h"

namespace nerova {
namespace {

// Together the folders' commands are the page's whole vocabulary, each
// name once, whichever implementations serve them.
TEST(CommandRegistry, EveryCommandOnceUnderItsNameWithEitherBackends) {
    for (const BackendChoice choice : {BackendChoice::Native, BackendChoice::Windows}) {
        testing_support::ScriptedRunner runner;
        // The callback succeeds with an empty optional, so it reports no error and no value
        // either.
        Backends backends = pick_backends(
            choice,
            {runner, {}, []() -> Result<std::optional<std::string>> { return std::optional<std::string>(); }, {}});
        const CommandTable table = build_command_table(runner, backends, [] {});
        // Whole vectors are compared, so a duplicate or a name out of place fails too. The
        // expected list is alphabetical, and a new name goes in at its sorted position.
        EXPECT_EQ(table.names(),
                  (std::vector<std::string>{
                      "action_support",          "apply_game_profile",     "boost_state",      "clear_session_history",
                      "detect_running_game",     "get_start_with_windows", "journal_list",     "journal_undo",
                      "journal_undo_all",        "keeper_launch_option",   "monitoring_state", "open_external_url",
                      "pick_game_exe",           "platform_info",          "restart_app",      "restore_lab_changes",
                      "restore_windows_profile", "run_optimization",       "session_history",  "set_auto_boost",
                      "set_auto_restore",        "set_start_with_windows", "system_snapshot"}));
        EXPECT_TRUE(runner.requests.empty()) << "registering starts no program";
    }
}

// The page's typed bridge is generated from ui/src/shared/commandMap.json:
// every command it lists must be registered with the same argument keys, in
// the same order and of the same kinds, and nothing else may be registered.
TEST(CommandRegistry, MatchesTheInterfacesCommandMap) {
    std::ifstream file(NEROVA_COMMAND_MAP);
    // Stops here and prints the path if the map cannot be opened, before anything tries to parse
    // it.
    ASSERT_TRUE(file) << NEROVA_COMMAND_MAP;
    const Json map = Json::parse(file).at("commands");
    for (const BackendChoice choice : {BackendChoice::Native, BackendChoice::Windows}) {
        testing_support::ScriptedRunner runner;
        Backends backends = pick_backends(
            choice,
            {runner, {}, []() -> Result<std::optional<std::string>> { return std::optional<std::string>(); }, {}});
        const CommandTable table = build_command_table(runner, backends, [] {});
        std::vector<std::string> listed;
        for (const auto& [name, command] : map.items()) {
            listed.push_back(name);
            const CommandEntry* entry = table.find(name);
            // The entry is dereferenced below, so a null one must end the test. The first
            // unregistered name therefore hides later ones until it is registered.
            ASSERT_NE(entry, nullptr) << name << " is sent by the page but not registered";
            std::vector<std::pair<std::string, std::string>> expected;
            // Each argument in the map is a pair, key first and kind second. Keeping the pairs in
            // a vector makes their order part of the comparison.
            for (const Json& arg : command.at("args")) expected.emplace_back(arg.at(0), arg.at(1));
            std::vector<std::pair<std::string, std::string>> registered;
            for (const ArgSpec& arg : entry->args) {
                registered.emplace_back(arg.key, arg_type_name(arg.type));
            }
            EXPECT_EQ(registered, expected) << name;
        }
        // The map's own order need not be that of names(), which is alphabetical. Every listed
        // name has already been found in the table, so a difference here points at a command
        // registered without being in the map.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, table.names()) << "a registered command is missing from the interface's map";
    }
}

}  // namespace
}  // namespace nerova
