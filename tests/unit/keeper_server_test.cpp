#include "keeper/daemon/keeper_server.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/process_id.h"
#include "printable_label.h"
#include "recording_booster.h"

namespace nerova {
namespace {

using testing_support::RecordingBooster;

// What happens before one wait of the loop returns.
struct Step {
    int connects = 0;  // windows that come
    // Window number (from 1, in the order they came) → its bytes, or none: it hung up.
    std::vector<std::pair<int, std::optional<std::string>>> bytes = {};
    bool game_ends = false;
    bool nobody = false;  // the wait's timer ran out
    bool fails = false;
    // The user's processes from this wait on, as the watch's next look sees them.
    std::optional<std::vector<ProcessInfo>> processes = std::nullopt;
};

Step connect(int windows = 1) { return {.connects = windows}; }
Step say(int window, std::string text) { return {.bytes = {{window, std::move(text)}}}; }
Step hang_up(int window) { return {.bytes = {{window, std::nullopt}}}; }

// Its bytes are scripted; its answers go to the server's list, numbered.
class ScriptedWindow final : public KeeperWindow {
public:
    ScriptedWindow(int number, std::vector<std::string>& answers) : number_(number), answers_(answers) {}

    bool receive() override {
        if (!arrived) return false;
        buffer.append(*arrived);
        return true;
    }
    bool send(const std::string& line) override {
        answers_.push_back(std::to_string(number_) + " " + line);
        return true;
    }
    ChannelHandle end() const override { return CloseChannelHandle::empty(); }
    int number() const { return number_; }

    std::optional<std::string> arrived;

private:
    int number_;
    std::vector<std::string>& answers_;
};

// The loop over a channel that plays the steps in turn. The game is this
// test's own process, so the loop's real wait set is what a game end wakes.
// With a list of chosen games, the watch looks at the scripted processes
// (and the game runs only if they hold it). The clock moves only when a
// wait's timer runs out; the grace period for a game without a process is
// 10 s.
class ScriptedServer final : public KeeperServer {
public:
    ScriptedServer(Booster& booster, std::vector<Step> steps, std::optional<AutoBoostList> chosen = std::nullopt,
                   std::vector<ProcessInfo> processes = {})
        : KeeperServer(
              booster,
              [this](const std::string&) {
                  ++looks;
                  return running_game();
              },
              watch_parts(chosen)),
          processes_(std::move(processes)),
          steps_(std::move(steps)) {
        if (chosen) game_running_ = holds_game(processes_);
    }

    std::vector<std::string> notes;  // what the Historique was told

    std::vector<std::string> answers;
    int looks = 0;                    // at the system's processes
    std::vector<std::string> timers;  // each wait's: "10000 ms", or "none"

private:
    AutoBoostParts watch_parts(const std::optional<AutoBoostList>& chosen) {
        AutoBoostParts parts;
        parts.now = [this] { return std::chrono::steady_clock::time_point() + elapsed_; };
        parts.no_process_grace = std::chrono::seconds(10);
        parts.note = [this](const std::string& sentence) { notes.push_back(sentence); };
        if (!chosen) return parts;
        parts.list = *chosen;
        parts.own_processes = [this] { return processes_; };
        return parts;
    }

    static bool holds_game(const std::vector<ProcessInfo>& processes) {
        return std::any_of(processes.begin(), processes.end(),
                           [](const ProcessInfo& process) { return process.pid == own_process_id(); });
    }

    std::vector<std::uint32_t> running_game() const {
        if (!game_running_) return {};
        return {own_process_id()};
    }

    Wake wait_impl(std::optional<std::chrono::milliseconds> timeout,
                   const std::vector<ProcessWaitable>& processes) override {
        timers.push_back(timeout ? std::to_string(timeout->count()) + " ms" : "none");
        Wake wake;
        if (next_ == steps_.size()) {
            ADD_FAILURE() << "the loop waited again after its last step";
            wake.failed = true;
            return wake;
        }
        const Step& step = steps_[next_++];
        connecting_ = step.connects;
        wake.incoming = step.connects > 0;
        for (const auto& [number, bytes] : step.bytes) {
            const int wanted = number;  // clang-tidy's clang 14 cannot capture a structured binding
            const auto window = std::find_if(windows().begin(), windows().end(), [wanted](const auto& held) {
                return static_cast<const ScriptedWindow&>(*held).number() == wanted;
            });
            if (window == windows().end()) {
                ADD_FAILURE() << "window " << number << " is not held";
                continue;
            }
            static_cast<ScriptedWindow&>(**window).arrived = bytes;
            (*window)->ready = true;
        }
        if (step.game_ends) {
            game_running_ = false;
            // Only a process the loop waits for wakes it.
            wake.game_event = !processes.empty();
        }
        if (step.processes) {
            processes_ = *step.processes;
            game_running_ = holds_game(processes_);
        }
        if (step.nobody && timeout) elapsed_ += *timeout;
        wake.timed_out = step.nobody;
        wake.failed = step.fails;
        return wake;
    }

    bool accept_impl() override {
        for (; connecting_ > 0; --connecting_) windows().push_back(std::make_unique<ScriptedWindow>(++made_, answers));
        return true;
    }

    std::vector<ProcessInfo> processes_;
    std::chrono::milliseconds elapsed_{0};
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int connecting_ = 0;
    int made_ = 0;
    bool game_running_ = true;
};

const std::string kApplyAutoRestore =
    R"({"command":"apply","processName":"cs2.exe","safeMode":false,"autoRestore":true})"
    "\n";
const std::string kApplyKept = R"({"command":"apply","processName":"cs2.exe","safeMode":false,"autoRestore":false})"
                               "\n";
const std::string kState = "{\"command\":\"state\"}\n";
const std::string kRestore = "{\"command\":\"restore\"}\n";

struct LoopCase {
    const char* label;
    std::vector<Step> steps;
    bool result;
    std::vector<std::string> timers;
    std::vector<std::string> answers;
    std::vector<std::string> calls;  // what the booster was asked
};

void PrintTo(const LoopCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class KeeperLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(KeeperLoop, ServesUntilNoBoostAndNoWindowRemain) {
    const LoopCase& c = GetParam();
    RecordingBooster booster;
    ScriptedServer server(booster, c.steps);
    EXPECT_EQ(server.run(), c.result);
    EXPECT_EQ(server.timers, c.timers);
    EXPECT_EQ(server.answers, c.answers);
    EXPECT_EQ(booster.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Channel, KeeperLoop,
    testing::Values(LoopCase{"nobody_comes", {Step{.nobody = true}}, true, {"10000 ms"}, {}, {}},
                    LoopCase{"a_failed_wait_ends_it_in_failure", {Step{.fails = true}}, false, {"10000 ms"}, {}, {}},
                    LoopCase{"leaves_once_its_only_window_hung_up",
                             {connect(), say(1, kState), hang_up(1)},
                             true,
                             {"10000 ms", "none", "none"},
                             {"1 {\"active\":false,\"watching\":[]}\n"},
                             {}},
                    LoopCase{"a_line_split_across_reads_is_answered_whole",
                             {connect(), say(1, "{\"command\":\"st"), say(1, "ate\"}\n" + kRestore), hang_up(1)},
                             true,
                             {"10000 ms", "none", "none", "none"},
                             {"1 {\"active\":false,\"watching\":[]}\n", "1 {\"ok\":\"Réglages restaurés.\"}\n"},
                             {"restore"}},
                    LoopCase{"a_line_too_long_gets_one_error_and_its_window_goes",
                             {connect(), say(1, std::string(kMostKeeperLineBytes + 1, 'x'))},
                             true,
                             {"10000 ms", "none"},
                             {"1 {\"error\":\"Ligne trop longue : demande refusée.\"}\n"},
                             {}},
                    LoopCase{"two_windows_one_hanging_up_as_the_other_asks",
                             {connect(2), Step{.bytes = {{1, kState}, {2, std::nullopt}}}, hang_up(1)},
                             true,
                             {"10000 ms", "none", "none"},
                             {"1 {\"active\":false,\"watching\":[]}\n"},
                             {}},
                    LoopCase{"a_boost_is_kept_without_a_timer_until_its_game_ends",
                             {connect(), say(1, kApplyAutoRestore), hang_up(1), Step{.game_ends = true}},
                             true,
                             {"10000 ms", "none", "none", "none"},
                             {"1 {\"ok\":\"Appliqué.\"}\n"},
                             {"apply cs2.exe", "restore"}},
                    LoopCase{"without_the_automatic_restore_the_game_end_keeps_the_boost",
                             {connect(), say(1, kApplyKept), hang_up(1), Step{.game_ends = true}, connect(),
                              say(2, kRestore), hang_up(2)},
                             true,
                             {"10000 ms", "none", "none", "none", "none", "none", "none"},
                             {"1 {\"ok\":\"Appliqué.\"}\n", "2 {\"ok\":\"Réglages restaurés.\"}\n"},
                             {"apply cs2.exe", "restore"}}));

// The system's processes are listed once per apply: by the booster when it
// looked (GameMode needs them), else by the wait. A game end looks again.
TEST(KeeperLoop, AnApplyListsTheGamesProcessesOnce) {
    for (const bool booster_looked : {true, false}) {
        RecordingBooster booster;
        if (booster_looked) booster.found = std::vector<std::uint32_t>{own_process_id()};
        ScriptedServer server(booster, {connect(), say(1, kApplyAutoRestore), hang_up(1), Step{.game_ends = true}});
        EXPECT_TRUE(server.run());
        EXPECT_EQ(server.looks, booster_looked ? 1 : 2) << booster_looked;
        EXPECT_EQ(booster.calls, (std::vector<std::string>{"apply cs2.exe", "restore"}))
            << "the wait held the game the apply found, and its end gave the boost back";
    }
}

// The watch: with chosen games and no boost, one look at the user's
// processes every 5 s; a chosen game seen is boosted with its own mode and
// given back when it ends. The game's process is this test's own, so the
// wait holds a real process.
const AutoBoostList kEldenRingSafe{true, {{"Elden Ring", "eldenring.exe", true}}};
const std::string kStopWatching = R"({"command":"auto_boost","enabled":false,"games":[]})"
                                  "\n";

std::vector<ProcessInfo> with_game(const char* exe) { return {{"bash", 1}, {exe, own_process_id()}}; }
const std::vector<ProcessInfo> kNoGame{{"bash", 1}};

Step look_sees(std::vector<ProcessInfo> processes) { return {.nobody = true, .processes = std::move(processes)}; }
Step window_stops_watching() { return {.connects = 1}; }

struct WatchCase {
    const char* label;
    AutoBoostList chosen;
    std::vector<ProcessInfo> at_start;
    std::vector<Step> steps;
    std::vector<std::string> timers;  // the closing steps' included
    std::vector<std::string> calls;
};

void PrintTo(const WatchCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class KeeperWatch : public testing::TestWithParam<WatchCase> {};

TEST_P(KeeperWatch, BoostsTheChosenGamesOfTheUserAsTheyAppear) {
    const WatchCase& c = GetParam();
    RecordingBooster booster;
    std::vector<Step> steps = c.steps;
    // Each case ends the same way: a window switches the watch off and goes.
    steps.push_back(window_stops_watching());
    steps.push_back(say(1, kStopWatching));
    steps.push_back(hang_up(1));
    ScriptedServer server(booster, steps, c.chosen, c.at_start);
    EXPECT_TRUE(server.run());
    EXPECT_EQ(server.timers, c.timers);
    EXPECT_EQ(booster.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Watch, KeeperWatch,
    testing::Values(WatchCase{"a_chosen_game_that_starts_is_boosted_with_its_mode_and_given_back_at_its_end",
                              kEldenRingSafe,
                              kNoGame,
                              {look_sees(with_game("eldenring.exe")), Step{.game_ends = true, .processes = kNoGame}},
                              {"5000 ms", "none", "5000 ms", "5000 ms", "none"},
                              {"apply eldenring.exe safe", "restore"}},
                    WatchCase{"a_game_not_chosen_is_left_alone",
                              kEldenRingSafe,
                              kNoGame,
                              {look_sees(with_game("cs2.exe")), look_sees(with_game("cs2.exe"))},
                              {"5000 ms", "5000 ms", "5000 ms", "5000 ms", "none"},
                              {}},
                    WatchCase{"a_chosen_game_already_running_at_start_is_boosted_at_once",
                              kEldenRingSafe,
                              with_game("eldenring.exe"),
                              {Step{.game_ends = true, .processes = kNoGame}},
                              {"none", "5000 ms", "5000 ms", "none"},
                              {"apply eldenring.exe safe", "restore"}},
                    WatchCase{"after_its_end_the_watch_goes_on_and_boosts_it_again",
                              kEldenRingSafe,
                              kNoGame,
                              {look_sees(with_game("ELDENRING.EXE")), Step{.game_ends = true, .processes = kNoGame},
                               look_sees(with_game("eldenring.exe")), Step{.game_ends = true, .processes = kNoGame}},
                              {"5000 ms", "none", "5000 ms", "none", "5000 ms", "5000 ms", "none"},
                              {"apply eldenring.exe safe", "restore", "apply eldenring.exe safe", "restore"}},
                    WatchCase{"the_switch_off_watches_nothing",
                              AutoBoostList{false, {{"Elden Ring", "eldenring.exe", false}}},
                              with_game("eldenring.exe"),
                              {},
                              {"10000 ms", "none", "none"},
                              {}},
                    WatchCase{"a_refused_boost_is_not_asked_again_for_the_same_processes",
                              AutoBoostList{true, {{"Refused", "refused.exe", false}}},
                              kNoGame,
                              {look_sees(with_game("refused.exe")), look_sees(with_game("refused.exe"))},
                              {"5000 ms", "5000 ms", "5000 ms", "5000 ms", "none"},
                              {"apply refused.exe"}}));

// The window's restore during an automatic boost is honoured at once, and
// the game still running is not boosted again behind the player's back.
TEST(KeeperWatch, AManualRestoreDuringAnAutomaticBoostHoldsUntilTheGameEnds) {
    RecordingBooster booster;
    ScriptedServer server(
        booster,
        {connect(), say(1, kState), say(1, kRestore), hang_up(1), look_sees(with_game("eldenring.exe")),
         look_sees(kNoGame), look_sees(with_game("eldenring.exe")), Step{.game_ends = true, .processes = kNoGame},
         window_stops_watching(), say(2, kStopWatching), hang_up(2)},
        kEldenRingSafe, with_game("eldenring.exe"));
    EXPECT_TRUE(server.run());
    EXPECT_EQ(booster.calls,
              (std::vector<std::string>{"apply eldenring.exe safe", "restore", "apply eldenring.exe safe", "restore"}));
    ASSERT_FALSE(server.answers.empty());
    const Json state = Json::parse(server.answers[0].substr(2));
    EXPECT_EQ(state["origin"], "automatic");
    EXPECT_EQ(state["gameName"], "Elden Ring");
    EXPECT_EQ(state["watching"], Json::array({"Elden Ring"}));
}

// Paramètres' switch stops the automatic boost held as well as the watch.
TEST(KeeperWatch, TheSwitchOffGivesBackTheAutomaticBoostHeld) {
    RecordingBooster booster;
    ScriptedServer server(booster, {window_stops_watching(), say(1, kStopWatching), hang_up(1)}, kEldenRingSafe,
                          with_game("eldenring.exe"));
    EXPECT_TRUE(server.run()) << "nothing held, watched or talking: it leaves";
    EXPECT_EQ(booster.calls, (std::vector<std::string>{"apply eldenring.exe safe", "restore"}));
    EXPECT_EQ(server.answers, (std::vector<std::string>{"1 {\"ok\":\"Boost automatique désactivé.\"}\n"}));
}

// A boost the keeper started ends with its game even when the player keeps
// manual boosts after theirs.
TEST(KeeperWatch, AnAutomaticBoostEndsWithItsGameWhateverThePreference) {
    RecordingBooster booster;
    ScriptedServer server(
        booster,
        {connect(),
         say(1, R"({"command":"auto_restore","on":false})"
                "\n"),
         hang_up(1), look_sees(with_game("eldenring.exe")), Step{.game_ends = true, .processes = kNoGame},
         window_stops_watching(), say(2, kStopWatching), hang_up(2)},
        kEldenRingSafe, kNoGame);
    EXPECT_TRUE(server.run());
    EXPECT_EQ(booster.calls, (std::vector<std::string>{"apply eldenring.exe safe", "restore"}));
}

// A boost whose game shows no process is not held for ever: its processes
// are looked for every 5 s, and without any through the grace period the
// boost is given back and the Historique told.
TEST(KeeperGrace, ABoostWhoseGameNeverShowsAProcessIsGivenBack) {
    RecordingBooster booster;
    const AutoBoostList nothing_chosen{false, {}};
    ScriptedServer server(booster,
                          {connect(), say(1, kApplyKept), hang_up(1), Step{.nobody = true}, Step{.nobody = true}},
                          nothing_chosen, kNoGame);
    EXPECT_TRUE(server.run()) << "and with nothing left, the keeper leaves";
    EXPECT_EQ(server.timers, (std::vector<std::string>{"10000 ms", "none", "5000 ms", "5000 ms", "5000 ms"}));
    EXPECT_EQ(booster.calls, (std::vector<std::string>{"apply cs2.exe", "restore"}))
        << "given back even with the automatic restore off";
    EXPECT_EQ(server.notes, (std::vector<std::string>{"Boost rendu : aucun processus de Counter-Strike 2 en 10 s"}));
}

TEST(KeeperGrace, AProcessThatShowsWithinTheGraceJoinsTheWait) {
    RecordingBooster booster;
    ScriptedServer server(booster,
                          {connect(), say(1, kApplyAutoRestore), hang_up(1), look_sees(with_game("cs2.exe")),
                           Step{.game_ends = true, .processes = kNoGame}},
                          AutoBoostList{false, {}}, kNoGame);
    EXPECT_TRUE(server.run());
    EXPECT_EQ(server.timers, (std::vector<std::string>{"10000 ms", "none", "5000 ms", "5000 ms", "none"}));
    EXPECT_EQ(booster.calls, (std::vector<std::string>{"apply cs2.exe", "restore"}));
    EXPECT_TRUE(server.notes.empty());
}

}  // namespace
}  // namespace nerova
