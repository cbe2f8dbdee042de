// The keeper program itself, reached over its socket as the window reaches
// it, with the Windows boost against the fake programs: the game is a copy
// of sleep named like one.

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "base/durable_file.h"
#include "base/hidden_command_runner.h"
#include "boost/auto_boost_list.h"
#include "eventually.h"
#include "fake_windows.h"
#include "keeper/client/keeper_client.h"
#include "keeper/common/keeper_channel.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/unix_socket.h"

namespace nerova {
namespace {

using testing_support::eventually;

using testing_support::RecordedCall;

// Tests run side by side: the game of each test process has a name of its
// own, so that no keeper waits for another test's game.
const std::string kGameExe = "game" + std::to_string(::getpid()) + ".exe";

// The plan the fake powercfg reports as current before a boost. Seeing it set active again is how
// the tests recognise a restore.
constexpr const char* kUserPlan = "381b4222-f694-41f0-9685-ff5bb260df2e";

// Gives each test a runtime folder of its own, and so a keeper of its own, with fake programs that
// record how they are called. The boost lives in the keeper process and not in the client, so the
// tests watch it from outside: through status answers, recorded calls and whether a keeper still
// answers.
class KeeperTest : public testing_support::FakeWindowsTest {
protected:
    void SetUp() override {
        FakeWindowsTest::SetUp();
        const auto run = temp_dir() / "run";
        std::filesystem::create_directory(run);
        // A runtime folder is meant for its owner alone, and create_directory leaves the mode to
        // the umask.
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        // Has to be in place before a keeper starts, since the boost reads the current plan to
        // know what to give back.
        answer("powercfg", 0, std::string("Power Scheme GUID: ") + kUserPlan + "  (Balanced)");
    }
    void TearDown() override {
        // The order matters: games end first, then the keeper is asked to restore, and only then
        // does the variable go, because the keeper is found through it.
        for (const pid_t pid : games_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        // A keeper left holding a boost is ended with its folder.
        if (keeper_answers()) (void)client().restore();
        ::unsetenv("XDG_RUNTIME_DIR");
        // Comes last because the restore above still needs the folder and the fake programs.
        FakeWindowsTest::TearDown();
    }

    // A new client for each call is enough, as successive clients reach the same keeper through
    // the runtime folder.
    KeeperClient client() { return KeeperClient(system_runner(), NEROVA_KEEPER, {"--windows-backends"}); }

    pid_t start_game() {
        // Even a seven-digit pid gives a name such as game1234567.exe, 15 characters, which is the
        // longest process name Linux keeps whole.
        const auto exe = temp_dir() / kGameExe;
        std::error_code ignored;
        // For a second process of the game the file is already there and the copy fails; the error
        // is ignored and the first copy is run again.
        std::filesystem::copy_file("/bin/sleep", exe, ignored);
        // posix_spawn takes arguments as writable char pointers, hence the strings. Ten minutes of
        // sleep outlast the waits in these tests.
        std::string program = exe.string();
        std::string seconds = "600";
        char* argv[] = {program.data(), seconds.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        // Noted at once, so TearDown ends the process even when a failed assertion cuts the test
        // short.
        games_.push_back(pid);
        return pid;
    }

    // The wait is as needed as the signal: until it is reaped, a killed child stays in the process
    // table as a zombie.
    void end_game(pid_t pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Once reaped, the pid may be given to another process, so TearDown must not signal it
        // again.
        std::erase(games_, pid);
    }

    bool plan_given_back() {
        // The program and both arguments have to match exactly; a /setactive with another plan is
        // no restore.
        for (const RecordedCall& call : calls())
            if (call == RecordedCall{"powercfg", {"/setactive", kUserPlan}}) return true;
        return false;
    }

    // Two questions in turn: the keeper has seen whatever happened before
    // the first by the time it answers the second.
    BoostStatus settled_status() {
        (void)client().status();
        const Result<BoostStatus> status = client().status();
        EXPECT_TRUE(status.ok());
        // After a failed answer the caller gets a default status, so its own checks go on instead
        // of taking a value that is not there.
        return status.ok() ? status.value() : BoostStatus{};
    }

    // The children still to be killed and reaped; end_game takes out those it has dealt with.
    std::vector<pid_t> games_;
};

TEST_F(KeeperTest, TheGamesEndGivesThePlanBackAndTheKeeperLeaves) {
    const pid_t game = start_game();
    // After the name come the safe mode and the automatic restore, here off and on.
    const Result<std::string> applied = client().apply(kGameExe, false, true);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(), "Profil performance appliqué.");
    EXPECT_TRUE(settled_status().active);
    EXPECT_FALSE(plan_given_back());

    end_game(game);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
    EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "the keeper stays with nothing to keep";
}

TEST_F(KeeperTest, WithTheAutomaticRestoreOffTheBoostStaysUntilRestored) {
    const pid_t game = start_game();
    ASSERT_TRUE(client().apply(kGameExe, true, false).ok());
    end_game(game);
    // The settled answer gives the check its worth: the keeper has already seen the game end, so
    // an active boost here is kept on purpose and not merely not yet undone.
    const BoostStatus status = settled_status();
    EXPECT_TRUE(status.active);
    EXPECT_EQ(status.process_name, kGameExe);
    EXPECT_TRUE(status.safe_mode);
    EXPECT_FALSE(status.auto_restore);
    EXPECT_FALSE(plan_given_back());

    EXPECT_EQ(client().restore().value(), "Réglages restaurés.");
    // Checked without waiting, because restore answers only once the plan has been set back.
    EXPECT_TRUE(plan_given_back());
    EXPECT_TRUE(eventually([] { return !keeper_answers(); }));
}

TEST_F(KeeperTest, AProcessOfTheGameStartedLaterJoinsTheWait) {
    const pid_t first = start_game();
    ASSERT_TRUE(client().apply(kGameExe, false, true).ok());
    // Started after the boost was applied, so the keeper has to find it by looking again; the
    // processes it saw at apply time are not enough.
    const pid_t second = start_game();
    end_game(first);
    EXPECT_TRUE(settled_status().active) << "the second process still runs";
    EXPECT_FALSE(plan_given_back());
    end_game(second);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
}

TEST_F(KeeperTest, TheAutomaticRestoreTurnedOnDuringTheBoostApplies) {
    const pid_t game = start_game();
    ASSERT_TRUE(client().apply(kGameExe, false, false).ok());
    // The boost began with the automatic restore off, so the plan can only come back at the game's
    // end if the running boost takes up the new setting.
    EXPECT_EQ(client().set_auto_restore(true).value(), "Restauration automatique activée.");
    end_game(game);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
}

TEST_F(KeeperTest, ASecondKeeperLeavesAtOnce) {
    ASSERT_TRUE(client().apply(kGameExe, false, false).ok());
    // run_hidden waits for the exit, so a second keeper that stayed would hold the test here.
    const auto second = system_runner().run_hidden(NEROVA_KEEPER, {"--windows-backends"});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value(), 0U);
    EXPECT_TRUE(settled_status().active) << "the first one still keeps the boost";
}

TEST_F(KeeperTest, BadLinesGetOneErrorLineEach) {
    // Serves to have a keeper running: the raw connection below needs one that listens.
    ASSERT_TRUE(client().apply(kGameExe, false, false).ok());
    const Result<std::filesystem::path> address = keeper_address();
    ASSERT_TRUE(address.ok()) << address.error();
    // One limit of ten seconds for the whole exchange, so a keeper that stays silent fails the
    // test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const Result<ChannelEnd> connected = connect_keeper(address.value(), deadline);
    ASSERT_TRUE(connected.ok()) << connected.error();
    const ChannelHandle end = connected.value().get();
    // Kept across the reads below, since one receive can bring more than one answer and the rest
    // must wait for the next call.
    LineBuffer answers(kMostKeeperLineBytes);
    // Two requests in one write: the keeper has to split them at the line ends and answer each in
    // turn.
    ASSERT_TRUE(send_bytes(end, "not json\n{\"command\":\"reboot\"}\n", deadline));
    EXPECT_EQ(receive_line(end, answers, deadline),
              "{\"error\":\"Demande illisible : une ligne JSON était attendue.\"}");
    EXPECT_EQ(receive_line(end, answers, deadline), "{\"error\":\"Commande inconnue : reboot\"}");
    // Ten bytes over the limit and no line end: the refusal must come from the length alone,
    // without waiting for the line to finish.
    ASSERT_TRUE(send_bytes(end, std::string(kMostKeeperLineBytes + 10, 'x'), deadline));
    EXPECT_EQ(receive_line(end, answers, deadline), "{\"error\":\"Ligne trop longue : demande refusée.\"}");
    EXPECT_EQ(receive_line(end, answers, deadline), std::nullopt) << "and the connection closes";
    EXPECT_TRUE(settled_status().active) << "nothing else happened";
}

TEST_F(KeeperTest, AFolderOthersCanEnterIsRefused) {
    const auto run = temp_dir() / "run";
    // Made before any keeper runs, so the keeper meets a folder that is already there with the
    // wrong mode.
    std::filesystem::create_directory(run / "nerova-frameforge");
    ::chmod((run / "nerova-frameforge").c_str(), 0755);
    // Captured and not just run, because the reason for the refusal is read from standard error.
    const auto keeper = system_runner().capture_hidden(NEROVA_KEEPER, {"--windows-backends"}, std::nullopt);
    ASSERT_TRUE(keeper.ok());
    EXPECT_EQ(keeper.value().exit_code, 1U);
    EXPECT_NE(keeper.value().stderr_bytes.find("n’est pas privé"), std::string::npos) << keeper.value().stderr_bytes;
    EXPECT_FALSE(client().apply(kGameExe, false, true).ok());
}

// GLib and its companions would stay mapped through the whole game: the
// keeper's calls go through libdbus alone.
TEST_F(KeeperTest, TheKeeperWaitsWithoutGLib) {
    ASSERT_TRUE(client().apply(kGameExe, false, false).ok());
    const Result<KeeperPlace> place = prepare_keeper_place();
    ASSERT_TRUE(place.ok());
    // A bare connection, used only to ask the kernel which process is at the other end; the client
    // does not tell the keeper's pid.
    Result<UniqueFd> socket = connect_unix(place.value().socket);
    ASSERT_TRUE(socket.ok());
    ucred keeper{};
    socklen_t length = sizeof(keeper);
    ASSERT_EQ(::getsockopt(socket.value().get(), SOL_SOCKET, SO_PEERCRED, &keeper, &length), 0);
    std::ifstream maps("/proc/" + std::to_string(keeper.pid) + "/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    // Without this, a map that could not be read would be empty and the checks for absent
    // libraries would all pass.
    ASSERT_NE(mapped.find("libc.so"), std::string::npos) << "the keeper's map was not read";
    for (const char* library : {"libglib-2.0", "libgobject-2.0", "libgio-2.0"})
        EXPECT_EQ(mapped.find(library), std::string::npos) << library << " is mapped";
    EXPECT_TRUE(settled_status().active);
}

// The watch in the keeper program: a chosen game that starts is boosted by
// itself with no window, given back at its end, and watched for again.
TEST_F(KeeperTest, AChosenGameIsBoostedWhenItStartsAndGivenBackWhenItEnds) {
    // The outer flag turns the watch on; each game has a shown name, a program name and its own
    // safe mode, off here.
    const AutoBoostList chosen{true, {{"Le Jeu", kGameExe, false}}};
    EXPECT_EQ(client().set_auto_boost(chosen).value(), "Boost automatique activé pour 1 jeu.");
    EXPECT_EQ(settled_status().watching, std::vector<std::string>{"Le Jeu"});
    EXPECT_FALSE(settled_status().active);

    const pid_t game = start_game();
    // Nobody calls apply in this test: the boost can only come from the keeper noticing the new
    // process.
    ASSERT_TRUE(eventually([this] { return settled_status().active; })) << "seen within one look";
    const BoostStatus boosted = settled_status();
    EXPECT_EQ(boosted.origin, BoostOrigin::Automatic);
    EXPECT_EQ(boosted.game_name, "Le Jeu");
    EXPECT_FALSE(boosted.safe_mode);

    end_game(game);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
    // Unlike after a boost asked for by hand, the end of the game does not end the keeper while
    // the list is on.
    EXPECT_TRUE(keeper_answers()) << "it watches on";
    EXPECT_FALSE(settled_status().active);

    // The same games with the flag off: a list that still has entries gives no reason to stay.
    EXPECT_EQ(client().set_auto_boost({false, chosen.games}).value(), "Boost automatique désactivé.");
    EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "nothing left to watch, nobody talking";
}

// Started at login, the keeper reads the chosen games beside the journal:
// one already running is boosted at once; with none chosen it leaves.
TEST_F(KeeperTest, AtLoginTheKeeperBoostsAChosenGameAlreadyRunning) {
    // The list of chosen games is looked for in the journal's folder, so this path decides both.
    const auto journal = temp_dir() / "data" / "changes.jsonl";
    std::filesystem::create_directories(journal.parent_path());
    const std::vector<std::string> watch{"--watch", "--windows-backends", "--journal", journal.string()};
    // Returns only when the keeper has exited, so getting past this line already shows that it did
    // not stay to watch.
    const auto nothing = system_runner().run_hidden(NEROVA_KEEPER, watch);
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(nothing.value(), 0U) << "no list: it left at once";

    // Started before the keeper, so it has to be found among the processes already running and not
    // as a new one.
    const pid_t game = start_game();
    {
        // The inner block closes the file, and so writes it out, before the keeper that reads it
        // is started.
        std::ofstream file(journal.parent_path() / kAutoBoostFileName);
        file << encode_json(to_json(AutoBoostList{true, {{"Le Jeu", kGameExe, true}}})) << "\n";
    }
    ASSERT_TRUE(system_runner().start_detached(NEROVA_KEEPER, watch).ok());
    // The order of the two conditions matters: settled_status records a test failure when no
    // keeper answers, so it is asked only once one does.
    ASSERT_TRUE(eventually([this] { return keeper_answers() && settled_status().active; }));
    EXPECT_TRUE(settled_status().safe_mode) << "the game's own mode";
    end_game(game);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
    const auto lines = read_lines(journal);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(R"("trigger":"automatic","game":"Le Jeu")") != std::string::npos;
    })) << "the journal says who boosted";
    // The keeper still answers after the game's end. An empty list that is switched on is
    // accepted, with a message of its own.
    EXPECT_EQ(client().set_auto_boost({true, {}}).value(), "Boost automatique activé, mais aucun jeu n’est choisi.");
}

}  // namespace
}  // namespace nerova

namespace nerova {
namespace {

// The launch option runs the game in the keeper's place: what the game
// answers is the launcher's answer, and a game that cannot start says so.
TEST(KeeperLaunchOption, RunsTheGameAndPassesItsExitStatus) {
    struct Case {
        std::vector<std::string> arguments;
        std::uint32_t status;
    };
    // 7 and 0 are the game's own answers. 127 is what shells use for a command not found. 2 stands
    // for a wrong call: in one case the "--" is missing, in the other nothing follows it.
    for (const Case& c :
         {Case{{"--run", "--", "sh", "-c", "exit 7"}, 7U}, Case{{"--run", "--", "true"}, 0U},
          Case{{"--run", "--", "/nonexistent/game"}, 127U}, Case{{"--run", "sh"}, 2U}, Case{{"--run", "--"}, 2U}}) {
        const auto ran = system_runner().run_hidden(NEROVA_KEEPER, c.arguments);
        ASSERT_TRUE(ran.ok());
        EXPECT_EQ(ran.value(), c.status) << c.arguments.back();
    }
}

}  // namespace
}  // namespace nerova
