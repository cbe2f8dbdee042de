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
class ScriptedServer final : public KeeperServer {
public:
    ScriptedServer(Booster& booster, std::vector<Step> steps)
        : KeeperServer(booster,
                       [this](const std::string&) {
                           ++looks;
                           return running_game();
                       }),
          steps_(std::move(steps)) {}

    std::vector<std::string> answers;
    int looks = 0;                    // at the system's processes
    std::vector<std::string> timers;  // each wait's: "10000 ms", or "none"

private:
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
        wake.timed_out = step.nobody;
        wake.failed = step.fails;
        return wake;
    }

    bool accept_impl() override {
        for (; connecting_ > 0; --connecting_) windows().push_back(std::make_unique<ScriptedWindow>(++made_, answers));
        return true;
    }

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
                             {"1 {\"active\":false}\n"},
                             {}},
                    LoopCase{"a_line_split_across_reads_is_answered_whole",
                             {connect(), say(1, "{\"command\":\"st"), say(1, "ate\"}\n" + kRestore), hang_up(1)},
                             true,
                             {"10000 ms", "none", "none", "none"},
                             {"1 {\"active\":false}\n", "1 {\"ok\":\"Réglages restaurés.\"}\n"},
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
                             {"1 {\"active\":false}\n"},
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

}  // namespace
}  // namespace nerova
