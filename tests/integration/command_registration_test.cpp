/*
 * Sends commands through the bridge as the page would and checks three things about each answer:
 * success or failure, the exact JSON text and how many programs were started. Each test builds its
 * own backends and command table in SetUp, with the boost, optimization and integration commands
 * registered on it. A table of cases drives one parameterised test through dispatch. A separate
 * test then looks into the recorded program arguments when the start entry is written.
 */
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../unit/printable_label.h"
#include "app/backends.h"
#include "base/hidden_command_runner.h"
#include "boost/boost_commands.h"
#include "bridge/bridge.h"
#include "fake_windows.h"
#include "in_process_backends.h"
#include "integration/integration_commands.h"
#include "optimizations/optimization_commands.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;

// One call and its expected answer. The JSON is compared as text, so key order, spacing and
// accents count, and a failure is expected as a quoted JSON string.
struct CallCase {
    const char* label;
    std::string command;
    std::string args;
    OutcomeKind kind;
    std::string json;
    std::size_t started;  // programs started
};

// Googletest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as CallCase.
void PrintTo(const CallCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

// The commands as the page reaches them: names, argument keys and types,
// and the JSON answers.
class RegisteredCommandTest : public FakeWindowsTest, public testing::WithParamInterface<CallCase> {
protected:
    void SetUp() override {
        FakeWindowsTest::SetUp();
        // Has to come before the registrations, which dereference the pointers held in backends_.
        backends_ = testing_support::in_process_backends(BackendChoice::Windows, system_runner());
        register_boost_commands(table_, *backends_.boost);
        register_optimization_commands(table_, *backends_.actions);
        register_integration_commands(table_, *backends_.login_entry, *backends_.links, *backends_.picker);
    }
    // Declared before table_ and therefore destroyed after it, since the commands on the table
    // were registered with the objects this points to.
    Backends backends_;
    CommandTable table_;
};

TEST_P(RegisteredCommandTest, AnswersThroughTheBridge) {
    const CallCase& c = GetParam();
    const BridgeAnswer answer = dispatch(table_, {c.command, Json::parse(c.args)});
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.json, c.json);
    // An expected 0 proves that a refused call was stopped before it reached the system:
    // "Flush_dns" differs from the known "flush_dns" by one capital and starts nothing.
    EXPECT_EQ(calls().size(), c.started);
}

constexpr auto kOk = OutcomeKind::Success;
constexpr auto kFail = OutcomeKind::Failure;

// The last argument turns each label into the end of the test's name, so labels must be unique and
// use letters, digits and underscores. The cases also fix how arguments are read: unknown keys
// such as "extra" are ignored, a boolean sent as text is refused, and an empty object is answered
// with the first required key, processName.
INSTANTIATE_TEST_SUITE_P(
    Calls, RegisteredCommandTest,
    testing::Values(
        CallCase{"flush_dns", "run_optimization", R"({"action":"flush_dns"})", kOk,
                 R"({"ok":true,"message":"Cache DNS vidé ✓","opened":false})", 1},
        CallCase{"unknown_action", "run_optimization", R"({"action":"Flush_dns"})", kFail,
                 R"("Action inconnue: Flush_dns")", 0},
        CallCase{"safe_profile", "apply_game_profile",
                 R"({"processName":"game.exe","safeMode":true,"autoRestore":true})", kOk, R"("Profil sûr appliqué.")",
                 3},
        // The two arguments the page has always sent: the keeper's own
        // preference stands.
        CallCase{"auto_restore_left_out", "apply_game_profile", R"({"processName":"game.exe","safeMode":true})", kOk,
                 R"("Profil sûr appliqué.")", 3},
        CallCase{"auto_restore_as_text", "apply_game_profile",
                 R"({"processName":"game.exe","safeMode":true,"autoRestore":"yes"})", kFail,
                 "\"invalid args `autoRestore` for command `apply_game_profile`: invalid type: string \\\"yes\\\", "
                 "expected a boolean\"",
                 0},
        CallCase{"no_boost_state", "boost_state", R"({})", kOk, R"({"active":false,"watching":[]})", 0},
        CallCase{"auto_restore_off", "set_auto_restore", R"({"on":false})", kOk,
                 R"("Restauration automatique désactivée.")", 0},
        CallCase{"profile_keys_in_order", "apply_game_profile", R"({})", kFail,
                 R"("command apply_game_profile missing required key processName")", 0},
        CallCase{"restore", "restore_windows_profile", R"({"extra":1})", kOk, R"("Réglages restaurés.")", 1},
        CallCase{"enabled_as_text", "set_start_with_windows", R"({"enabled":"true"})", kFail,
                 "\"invalid args `enabled` for command `set_start_with_windows`: invalid type: string \\\"true\\\", "
                 "expected a boolean\"",
                 0},
        // Whether the entry is there is read first, for the journal.
        CallCase{"start_entry_removed", "set_start_with_windows", R"({"enabled":false})", kOk, "null", 2},
        CallCase{"start_entry_asked", "get_start_with_windows", R"({"ignored":1})", kOk, "true", 1},
        CallCase{"link_refused", "open_external_url", R"({"url":"https://example.com/"})", kFail,
                 R"("Lien externe non autorisé.")", 0},
        CallCase{"link_opened", "open_external_url", R"({"url":"https://discord.gg/nerova"})", kOk, "null", 1},
        CallCase{"picker_cancelled", "pick_game_exe", R"({})", kOk, "null", 1}),
    [](const testing::TestParamInfo<CallCase>& param_info) { return std::string(param_info.param.label); });

TEST_F(RegisteredCommandTest, StartEntryNamesTheRunningExecutable) {
    const BridgeAnswer answer = dispatch(table_, {"set_start_with_windows", Json::parse(R"({"enabled":true})")});
    ASSERT_EQ(answer.kind, OutcomeKind::Success) << answer.json;
    const auto recorded = calls();
    // ASSERT rather than EXPECT, because the lines below index into the list and would read past
    // its end if a program had not been started.
    ASSERT_EQ(recorded.size(), 2u) << "the entry's presence, then the entry";
    EXPECT_EQ(recorded[0].args.front(), "query");
    ASSERT_EQ(recorded[1].args.size(), 9u);
    // The path is expected inside its own quotes, so one with a space, such as /tmp/my build/test,
    // still reads as a single program name. Reading /proc/self/exe ties this check to Linux.
    EXPECT_EQ(recorded[1].args[7], "\"" + std::filesystem::read_symlink("/proc/self/exe").string() + "\"");
}

}  // namespace
}  // namespace nerova
