// The keeper against the real services on private buses: it holds the
// performance profile and registers the game itself, gives them back when
// the game ends, and a killed keeper leaves no hold and, once a keeper
// starts again, no registration behind.

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"
#include "keeper/client/keeper_client.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/unix_socket.h"
#include "tests/integration/desktop_peers.h"
#include "tests/integration/eventually.h"

extern char** environ;

namespace nerova {
namespace {

using testing::DesktopPeers;
using testing::PeerChoice;
using testing_support::eventually;

// Tests run side by side: the game of each test process has a name of its
// own, so that no keeper waits for another test's game.
const std::string kGameExe = "game" + std::to_string(::getpid()) + ".exe";

const std::vector<std::string> kOurHold{"performance by nerova-frameforge"};

// A runtime folder of the test's own, and a game: a copy of sleep named
// like one, so the keeper's process scan finds it.
class KeeperPeersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "nerova-keeper-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        folder_ = folder;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        const auto exe = folder_ / kGameExe;
        std::filesystem::copy_file("/bin/sleep", exe);
        std::string program = exe.string();
        std::string seconds = "600";
        char* argv[] = {program.data(), seconds.data(), nullptr};
        ASSERT_EQ(::posix_spawn(&game_, program.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    void TearDown() override {
        end_game();
        if (const pid_t keeper = keeper_pid(); keeper > 0) ::kill(keeper, SIGKILL);
        ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void end_game() {
        if (game_ <= 0) return;
        ::kill(game_, SIGKILL);
        ::waitpid(game_, nullptr, 0);
        game_ = 0;
    }

    // The keeper's process, from the other end of its socket; 0 when none answers.
    static pid_t keeper_pid() {
        const Result<KeeperPlace> place = prepare_keeper_place();
        if (!place.ok()) return 0;
        Result<UniqueFd> socket = connect_unix(place.value().socket);
        if (!socket.ok()) return 0;
        ucred credentials{};
        socklen_t length = sizeof(credentials);
        if (::getsockopt(socket.value().get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return 0;
        return credentials.pid;
    }

    static KeeperClient client() { return KeeperClient(system_runner(), NEROVA_KEEPER, {}); }
    KeeperClient journaling_client() const {
        return KeeperClient(system_runner(), NEROVA_KEEPER, {"--journal", (folder_ / "changes.jsonl").string()});
    }
    void kill_keeper() {
        const pid_t keeper = keeper_pid();
        ASSERT_GT(keeper, 0);
        ::kill(keeper, SIGKILL);
        ASSERT_TRUE(eventually([] { return keeper_pid() == 0; }));
    }

    std::filesystem::path folder_;
    pid_t game_ = 0;
};

TEST_F(KeeperPeersTest, TheKeeperHoldsTheProfileAndRegistersTheGameUntilTheGameEnds) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    const Result<std::string> applied = client().apply(kGameExe, false, true);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(peers.held_profiles(), kOurHold);
    EXPECT_EQ(peers.game_mode_games(), std::vector<int>{game_}) << "the game, not the keeper";

    end_game();
    EXPECT_TRUE(eventually([&peers] { return peers.held_profiles().empty(); }));
    EXPECT_EQ(peers.active_profile(), "balanced");
    EXPECT_TRUE(eventually([] { return keeper_pid() == 0; })) << "the keeper leaves with nothing to keep";
}

TEST_F(KeeperPeersTest, AKilledKeeperLeavesNoHold) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    ASSERT_TRUE(client().apply(kGameExe, false, false).ok());
    ASSERT_EQ(peers.held_profiles(), kOurHold);
    const pid_t keeper = keeper_pid();
    ASSERT_GT(keeper, 0);
    ::kill(keeper, SIGKILL);
    EXPECT_TRUE(eventually([&peers] { return peers.held_profiles().empty(); }));
    EXPECT_EQ(peers.active_profile(), "balanced");
}

constexpr const char* kRegisteredPart = "jeu inscrit à GameMode (1 processus)";

TEST_F(KeeperPeersTest, AKilledKeepersRegistrationIsGivenBackByTheNextStart) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    ASSERT_TRUE(journaling_client().apply(kGameExe, false, false).ok());
    kill_keeper();
    EXPECT_EQ(peers.game_mode_games(), std::vector<int>{game_}) << "GameMode keeps it until the game ends";

    ASSERT_TRUE(journaling_client().recover().ok());
    EXPECT_TRUE(eventually([&peers] { return peers.game_mode_games().empty(); }));
    const Result<std::string> again = journaling_client().apply(kGameExe, false, false);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_NE(again.value().find(kRegisteredPart), std::string::npos) << again.value();
}

TEST_F(KeeperPeersTest, AGameRegisteredAlreadyCountsAsRegistered) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    ASSERT_TRUE(client().apply(kGameExe, false, false).ok());
    // No journal: nothing tells the next keeper what this one registered.
    kill_keeper();
    const Result<std::string> again = client().apply(kGameExe, false, false);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_NE(again.value().find(kRegisteredPart), std::string::npos) << again.value();
    ASSERT_TRUE(client().restore().ok());
    EXPECT_TRUE(peers.game_mode_games().empty()) << "the restore gives it back";
}

}  // namespace
}  // namespace nerova
