/*
 * Tests the keeper's conversation: BoostKeeper receives one JSON line, may ask its Booster to
 * apply or restore, and answers with one JSON line ending in a newline. A RecordingBooster notes
 * what was asked, so a case can show both the answer and whether the request got that far. The
 * keeper remembers the boost, the restore preference and the chosen games from one line to the
 * next, so the order of lines within a case matters. Further tests cover the end of a game and a
 * plan held for no game.
 */
#include "keeper/daemon/boost_keeper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "keeper/common/keeper_protocol.h"
#include "printable_label.h"
#include "recording_booster.h"

namespace nerova {
namespace {

using testing_support::RecordingBooster;

// A whole conversation with a fresh keeper. Answers before the last are not compared, but their
// effect shows in the calls and in a closing state request.
struct LineCase {
    const char* label;
    std::vector<std::string> lines;  // sent in turn
    std::string last_answer;         // the answer to the last line
    std::vector<std::string> calls;  // what the booster was asked
};

void PrintTo(const LineCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class KeeperLines : public testing::TestWithParam<LineCase> {};

TEST_P(KeeperLines, AnswersEachLineWithOneLine) {
    const LineCase& c = GetParam();
    RecordingBooster booster;
    // A fixed clock makes "since" in the state answers predictable.
    BoostKeeper keeper(booster, [] { return std::int64_t{1700000000000}; });
    std::string answer;
    // The same keeper takes all the lines, each overwriting the answer before it, so the last one
    // remains for the comparison.
    for (const std::string& line : c.lines) answer = keeper.answer(line).line;
    EXPECT_EQ(answer, c.last_answer);
    EXPECT_EQ(booster.calls, c.calls);
}

// Shared by the cases that need a running boost before the line they are about.
const char* const kApply = R"({"command":"apply","processName":"cs2.exe","safeMode":false,"autoRestore":true})";

// Malformed requests are answered with an error and leave the calls empty, while "refused.exe"
// does reach the booster, whose own text comes back. The booster is not asked for anything when
// the state is read or a preference is set. A chosen game is matched whatever its case:
// ELDENRING.EXE is shown as "Elden Ring" but keeps the spelling it was sent with. Its mode comes
// from the request, so safeMode false gives "performance" although the list says "safe". Watching
// stays empty while automatic boosts are disabled.
INSTANTIATE_TEST_SUITE_P(
    Protocol, KeeperLines,
    testing::Values(
        LineCase{"not_json", {"{apply"}, "{\"error\":\"Demande illisible : une ligne JSON était attendue.\"}\n", {}},
        LineCase{
            "not_an_object", {"[1,2]"}, "{\"error\":\"Demande illisible : une ligne JSON était attendue.\"}\n", {}},
        LineCase{"no_command", {R"({"processName":"cs2.exe"})"}, "{\"error\":\"Demande sans commande.\"}\n", {}},
        LineCase{
            "unknown_command", {R"({"command":"shutdown"})"}, "{\"error\":\"Commande inconnue : shutdown\"}\n", {}},
        // Without the preference, the one the keeper holds: on at first,
        // then whatever it was last set to.
        LineCase{"apply_without_preference_keeps_it_on",
                 {R"({"command":"apply","processName":"cs2.exe","safeMode":false})", R"({"command":"state"})"},
                 "{\"active\":true,\"processName\":\"cs2.exe\",\"since\":1700000000000,\"mode\":\"performance\","
                 "\"autoRestore\":true,\"watching\":[],\"origin\":\"manual\",\"gameName\":\"Counter-Strike 2\"}\n",
                 {"apply cs2.exe"}},
        LineCase{"apply_without_preference_keeps_it_off",
                 {R"({"command":"auto_restore","on":false})",
                  R"({"command":"apply","processName":"cs2.exe","safeMode":false})", R"({"command":"state"})"},
                 "{\"active\":true,\"processName\":\"cs2.exe\",\"since\":1700000000000,\"mode\":\"performance\","
                 "\"autoRestore\":false,\"watching\":[],\"origin\":\"manual\",\"gameName\":\"Counter-Strike 2\"}\n",
                 {"apply cs2.exe"}},
        LineCase{"apply_with_preference_as_text",
                 {R"({"command":"apply","processName":"cs2.exe","safeMode":false,"autoRestore":"yes"})"},
                 "{\"error\":\"apply attend « processName », « safeMode » et, s’il est donné, un booléen « autoRestore "
                 "».\"}\n",
                 {}},
        LineCase{"apply_with_empty_name",
                 {R"({"command":"apply","processName":"","safeMode":false,"autoRestore":true})"},
                 "{\"error\":\"apply attend « processName », « safeMode » et, s’il est donné, un booléen « autoRestore "
                 "».\"}\n",
                 {}},
        LineCase{"auto_restore_as_text",
                 {R"({"command":"auto_restore","on":"yes"})"},
                 "{\"error\":\"auto_restore attend un booléen « on ».\"}\n",
                 {}},
        LineCase{"apply", {kApply}, "{\"ok\":\"Appliqué.\"}\n", {"apply cs2.exe"}},
        LineCase{"refused_apply",
                 {R"({"command":"apply","processName":"refused.exe","safeMode":true,"autoRestore":true})"},
                 "{\"error\":\"Refusé.\"}\n",
                 {"apply refused.exe safe"}},
        LineCase{"state_of_nothing", {R"({"command":"state"})"}, "{\"active\":false,\"watching\":[]}\n", {}},
        LineCase{"state_of_a_boost",
                 {kApply, R"({"command":"auto_restore","on":false})", R"({"command":"state"})"},
                 "{\"active\":true,\"processName\":\"cs2.exe\",\"since\":1700000000000,\"mode\":\"performance\","
                 "\"autoRestore\":false,\"watching\":[],\"origin\":\"manual\",\"gameName\":\"Counter-Strike 2\"}\n",
                 {"apply cs2.exe"}},
        LineCase{"restore",
                 {kApply, R"({"command":"restore"})"},
                 "{\"ok\":\"Réglages restaurés.\"}\n",
                 {"apply cs2.exe", "restore"}},
        LineCase{"state_after_restore",
                 {kApply, R"({"command":"restore"})", R"({"command":"state"})"},
                 "{\"active\":false,\"watching\":[]}\n",
                 {"apply cs2.exe", "restore"}},
        LineCase{
            "chosen_games_watched_and_shown_in_the_state",
            {R"({"command":"auto_boost","enabled":true,"games":[{"name":"Elden Ring","exe":"eldenring.exe","mode":"safe"}]})",
             R"({"command":"state"})"},
            "{\"active\":false,\"watching\":[\"Elden Ring\"]}\n",
            {}},
        LineCase{
            "a_manual_boost_of_a_chosen_game_carries_its_name",
            {R"({"command":"auto_boost","enabled":false,"games":[{"name":"Elden Ring","exe":"eldenring.exe","mode":"safe"}]})",
             R"({"command":"apply","processName":"ELDENRING.EXE","safeMode":false})", R"({"command":"state"})"},
            "{\"active\":true,\"processName\":\"ELDENRING.EXE\",\"since\":1700000000000,\"mode\":\"performance\","
            "\"autoRestore\":true,\"watching\":[],\"origin\":\"manual\",\"gameName\":\"Elden Ring\"}\n",
            {"apply ELDENRING.EXE"}},
        LineCase{"chosen_games_refused_with_the_first_bad_one",
                 {R"({"command":"auto_boost","enabled":true,"games":[{"name":"Elden Ring","exe":"eldenring.exe"}]})"},
                 "{\"error\":\"Jeu n° 1 illisible : « name », « exe » et « mode » (« performance » ou « safe ») sont "
                 "attendus.\"}\n",
                 {}},
        LineCase{"switching_every_automatic_boost_off",
                 {R"({"command":"auto_boost","enabled":false,"games":[]})"},
                 "{\"ok\":\"Boost automatique désactivé.\"}\n",
                 {}}));

// Links the preference sent with the boost to whether the end of the game undoes it.
struct EndCase {
    const char* label;
    bool auto_restore;
    bool restored;
};

void PrintTo(const EndCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class KeeperGameEnd : public testing::TestWithParam<EndCase> {};

// game_ended() tells whether it restored, and holding() must then say the opposite: with the
// preference off, the boost stays and the keeper still has something to give back.
TEST_P(KeeperGameEnd, RestoresOnlyWhenTheUserWantsIt) {
    const EndCase& c = GetParam();
    RecordingBooster booster;
    BoostKeeper keeper(booster);
    // The request is built by the protocol's own helpers and not written by hand, so the keeper is
    // checked against the lines a client would send. The boosted flag marks an apply that worked.
    EXPECT_TRUE(keeper.answer(keeper_request_line(apply_request("cs2.exe", false, c.auto_restore))).boosted);
    EXPECT_EQ(keeper.game_ended(), c.restored);
    EXPECT_EQ(keeper.holding(), !c.restored);
}

INSTANTIATE_TEST_SUITE_P(Preference, KeeperGameEnd,
                         testing::Values(EndCase{"auto_restore_on", true, true},
                                         EndCase{"auto_restore_off", false, false}));

// A plan still to give back from a failed restore at start: nothing the
// window could show as a boost, yet a restore still reaches the booster.
TEST(KeeperState, APlanHeldForNoGameIsNoBoost) {
    // Always reports something held, but with an empty process name. That is the one state the
    // test needs, so the other methods simply succeed.
    class HeldPlanBooster final : public Booster {
    public:
        Result<std::string> apply(const std::string&, bool) override { return std::string("Appliqué."); }
        Result<std::string> restore() override {
            // Counted because the answer's text alone would not prove that the request went
            // through to the booster.
            ++restores;
            return std::string("Réglages restaurés.");
        }
        Result<void> recover() override { return {}; }
        BoostState state() const override { return {true, ""}; }
        int restores = 0;
    };
    HeldPlanBooster booster;
    BoostKeeper keeper(booster, [] { return std::int64_t{1700000000000}; });
    // The empty process name makes the state inactive, although the booster itself says it is
    // holding something.
    EXPECT_EQ(keeper.answer(R"({"command":"state"})").line, "{\"active\":false,\"watching\":[]}\n");
    EXPECT_TRUE(keeper.holding()) << "the plan keeps the keeper until it is given back";
    // A restore must not be skipped because the state shows no boost: what the booster holds
    // decides, and it is asked exactly once.
    EXPECT_EQ(keeper.answer(R"({"command":"restore"})").line, "{\"ok\":\"Réglages restaurés.\"}\n");
    EXPECT_EQ(booster.restores, 1);
}

}  // namespace
}  // namespace nerova
