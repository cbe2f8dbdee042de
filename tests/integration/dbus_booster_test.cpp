// The Linux boost against the real services on private buses: Debian's
// power-profiles-daemon behind a polkit mock, and gamemoded.

#include "boost/dbus_booster.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/desktop_peers.h"

namespace nerova {
namespace {

using testing::DesktopPeers;
using testing::PeerChoice;

// A stand-in game: a child that sleeps until it is stopped.
class GameProcess {
public:
    // Fork returns 0 in the child, which must not go on into the test code. It waits in pause()
    // and leaves through _exit, which skips the exit handlers and buffered output copied from the
    // parent.
    GameProcess() : pid_(fork()) {
        if (pid_ == 0) {
            pause();
            _exit(0);
        }
    }
    // SIGKILL ends the child even while it is paused, and waitpid then collects it so that no
    // zombie is left for the rest of the run.
    ~GameProcess() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::uint32_t pid() const { return static_cast<std::uint32_t>(pid_); }

private:
    pid_t pid_;
};

// Builds a booster whose process lookup knows a single name: "cs2.exe" gives the child's pid and
// any other name gives an empty list. The pid is captured by value, so the lookup keeps no
// reference to the GameProcess.
DbusBooster boost_for(const GameProcess& game) {
    return DbusBooster(dbus_boost_services([pid = game.pid()](const std::string& name) {
        return name == "cs2.exe" ? std::vector<std::uint32_t>{pid} : std::vector<std::uint32_t>{};
    }));
}

// Compared as a whole list, so a second hold left by a repeated apply would fail the test as
// surely as none at all.
const std::vector<std::string> kOurHold{"performance by nerova-frameforge"};

TEST(DbusBooster, HoldsPerformanceAndRegistersTheGameUntilRestore) {
    // Declared first so that it is destroyed last: the booster and the game go away while the
    // services are still there.
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    GameProcess game;
    DbusBooster boost = boost_for(game);
    // Checks the starting point, without which the return to "balanced" after restore would prove
    // nothing.
    ASSERT_EQ(peers.active_profile(), "balanced");

    // The second argument is the safe mode flag. With false the performance profile is asked for,
    // with true it is left alone.
    const auto applied = boost.apply("cs2.exe", false);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(),
              "Profil performance appliqué : profil d'énergie « performance » maintenu ; jeu inscrit à GameMode "
              "(1 processus).");
    EXPECT_EQ(peers.active_profile(), "performance");
    EXPECT_EQ(peers.held_profiles(), kOurHold);
    EXPECT_EQ(peers.game_mode_clients(), 1);
    EXPECT_EQ(peers.game_mode_games(), std::vector<int>{static_cast<int>(game.pid())}) << "the game, not us";
    EXPECT_TRUE(boost.state().held);
    EXPECT_EQ(boost.state().process_name, "cs2.exe");

    EXPECT_EQ(boost.restore().value(), "Réglages restaurés.");
    EXPECT_FALSE(boost.state().held);
    EXPECT_EQ(peers.active_profile(), "balanced");
    EXPECT_TRUE(peers.held_profiles().empty());
    EXPECT_EQ(peers.game_mode_clients(), 0);
    EXPECT_TRUE(peers.game_mode_games().empty());
}

// What each arrangement of services gives, and that nothing stays behind
// once restored, also when the apply failed.
struct Arrangement {
    const char* name;
    // The table names just the settings that differ from the defaults, and a default PeerChoice
    // runs both services.
    PeerChoice peers;
    bool safe_mode;
    bool succeeds;
    // The message of a successful apply, or the error text of a failed one.
    const char* answer;
    // Empty when power-profiles-daemon is not running, as there is no active profile to read.
    const char* profile_while_boosted;
    // -1 when GameMode is not running, as distinct from 0, which means it runs without clients.
    int game_mode_clients_while_boosted;
};

// Apply succeeds as soon as one service gives something: a hold refused by polkit still succeeds
// because GameMode takes the game. It fails when neither helps, with one text for no service found
// and another for services that could apply nothing.
const Arrangement kArrangements[] = {
    {"no performance profile: GameMode alone",
     {.performance_profile = false},
     false,
     true,
     "Profil performance appliqué : profil d'énergie « performance » non proposé par ce système ; jeu inscrit à "
     "GameMode (1 processus).",
     "balanced",
     1},
    {"hold refused by polkit",
     {.grant_hold = false},
     false,
     true,
     "Profil performance appliqué : profil d'énergie « performance » refusé (Not Authorized: "
     "net.hadess.PowerProfiles.hold-profile) ; jeu inscrit à GameMode (1 processus).",
     "balanced",
     1},
    {"power profiles alone",
     {.game_mode = false},
     false,
     true,
     "Profil performance appliqué : profil d'énergie « performance » maintenu ; GameMode absent (installez "
     "gamemode).",
     "performance",
     -1},
    {"safe mode holds nothing",
     {},
     true,
     true,
     "Profil sûr appliqué : aucun profil d'énergie imposé (mode sûr) ; jeu inscrit à GameMode (1 processus).",
     "balanced",
     1},
    {"neither service",
     {.power_profiles = false, .game_mode = false},
     false,
     false,
     "Aucun service de performance trouvé : installez power-profiles-daemon ou gamemode.",
     "",
     -1},
    {"no performance profile and no GameMode",
     {.performance_profile = false, .game_mode = false},
     false,
     false,
     "Aucun réglage appliqué : profil d'énergie « performance » non proposé par ce système ; GameMode absent "
     "(installez gamemode).",
     "balanced",
     -1},
};

void PrintTo(const Arrangement& arrangement, std::ostream* out) { *out << arrangement.name; }

class Arrangements : public ::testing::TestWithParam<Arrangement> {};

TEST_P(Arrangements, AnswerSaysWhatWasAppliedAndRestoreGivesEverythingBack) {
    const Arrangement& arrangement = GetParam();
    DesktopPeers peers(arrangement.peers);
    ASSERT_EQ(peers.error(), "");
    GameProcess game;
    DbusBooster boost = boost_for(game);

    const auto applied = boost.apply("cs2.exe", arrangement.safe_mode);
    EXPECT_EQ(applied.ok(), arrangement.succeeds);
    // Reads the side that the result holds, so one column can carry both messages and errors.
    EXPECT_EQ(applied.ok() ? applied.value() : applied.error(), arrangement.answer);
    EXPECT_EQ(boost.state().held, arrangement.succeeds) << "a failed apply holds nothing";
    EXPECT_EQ(peers.active_profile(), arrangement.profile_while_boosted);
    EXPECT_EQ(peers.game_mode_clients(), arrangement.game_mode_clients_while_boosted);

    // Restore gives the same answer after a failed apply, when there is nothing to give back.
    EXPECT_EQ(boost.restore().value(), "Réglages restaurés.");
    EXPECT_TRUE(peers.held_profiles().empty());
    // Without GameMode the count stays at -1, so 0 can be expected only where the service was
    // started.
    if (arrangement.peers.game_mode) {
        EXPECT_EQ(peers.game_mode_clients(), 0);
    }
    if (arrangement.peers.power_profiles) {
        EXPECT_EQ(peers.active_profile(), "balanced");
    }
}

INSTANTIATE_TEST_SUITE_P(DbusBooster, Arrangements, ::testing::ValuesIn(kArrangements), [](const auto& test) {
    std::string name;
    // Test names take letters, digits and underscores, so other characters become underscores:
    // "neither service" turns into neither_service. Two names that differ only in punctuation
    // would collide.
    for (const char c : std::string(test.param.name)) name += std::isalnum(c) ? c : '_';
    return name;
});

TEST(DbusBooster, GameNotRunningStillHoldsTheProfile) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    GameProcess game;
    DbusBooster boost = boost_for(game);
    // The lookup answers this name with an empty list, so GameMode is running but gets no client,
    // and the held profile alone makes the apply succeed.
    const auto applied = boost.apply("dota2.exe", false);
    ASSERT_TRUE(applied.ok());
    EXPECT_EQ(applied.value(),
              "Profil performance appliqué : profil d'énergie « performance » maintenu ; GameMode : aucun processus "
              "du jeu trouvé.");
    EXPECT_EQ(peers.game_mode_clients(), 0);
}

TEST(DbusBooster, SecondApplyKeepsOneHoldAndRestoreReleasesIt) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    GameProcess game;
    DbusBooster boost = boost_for(game);
    ASSERT_TRUE(boost.apply("cs2.exe", false).ok());
    // Applied again without a restore in between. Neither the hold nor the registration may
    // double, and the single restore below must be enough to release them.
    ASSERT_TRUE(boost.apply("cs2.exe", false).ok());
    EXPECT_EQ(peers.held_profiles(), kOurHold);
    EXPECT_EQ(peers.game_mode_clients(), 1);
    (void)boost.restore();
    EXPECT_TRUE(peers.held_profiles().empty());
    EXPECT_EQ(peers.active_profile(), "balanced");
}

TEST(DbusBooster, RegistersAtMostSixteenOfTheGamesProcesses) {
    DesktopPeers peers(PeerChoice{.power_profiles = false});
    ASSERT_EQ(peers.error(), "");
    // Held by pointer because a growing vector of GameProcess would copy its elements, and
    // destroying the old ones would kill their children.
    std::vector<std::unique_ptr<GameProcess>> games;
    std::vector<std::uint32_t> pids;
    // Four more than the limit of sixteen, so the cut can be seen.
    for (int i = 0; i < 20; ++i) {
        games.push_back(std::make_unique<GameProcess>());
        pids.push_back(games.back()->pid());
    }
    // Captures pids by reference, which holds because the vector is declared before the booster
    // and outlives it.
    DbusBooster boost(dbus_boost_services([&pids](const std::string&) { return pids; }));
    const auto applied = boost.apply("cs2.exe", false);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(),
              "Profil performance appliqué : power-profiles-daemon absent ; jeu inscrit à GameMode (16 processus).");
    std::vector<int> listed = peers.game_mode_games();
    std::sort(listed.begin(), listed.end());
    // The first sixteen are taken before sorting, so they are the first the lookup returned and
    // not the sixteen lowest pids. Both sides are then sorted because the order in which GameMode
    // lists its games is not what is tested.
    std::vector<int> first(pids.begin(), pids.begin() + 16);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(listed, first);
    (void)boost.restore();
    EXPECT_TRUE(peers.game_mode_games().empty());
}

TEST(DbusBooster, StoppedGameModeIsNamedAsNotAnswering) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    GameProcess game;
    DbusBooster boost = boost_for(game);
    // Stopped after starting normally, so the answer must be "ne répond pas" and not the "absent"
    // given where GameMode was not started.
    peers.stop_game_mode();

    const auto applied = boost.apply("cs2.exe", false);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(),
              "Profil performance appliqué : profil d'énergie « performance » maintenu ; GameMode ne répond pas.");
    EXPECT_EQ(boost.restore().value(), "Réglages restaurés.");
    EXPECT_TRUE(peers.held_profiles().empty());
}

// Each service has the whole deadline: one that stalls spends none of the
// other's time.
TEST(DbusBooster, AStalledProfileServiceLeavesGameModeItsTime) {
    DesktopPeers peers(PeerChoice{});
    ASSERT_EQ(peers.error(), "");
    GameProcess game;
    DbusBooster boost = boost_for(game);
    // The reverse of the previous test: the profile service is the silent one, and the game must
    // still reach GameMode within the same apply.
    peers.stop_power_profiles();

    const auto applied = boost.apply("cs2.exe", false);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(),
              "Profil performance appliqué : power-profiles-daemon ne répond pas ; jeu inscrit à GameMode (1 "
              "processus).");
    EXPECT_EQ(peers.game_mode_games(), std::vector<int>{static_cast<int>(game.pid())});
    (void)boost.restore();
    EXPECT_TRUE(peers.game_mode_games().empty());
}

}  // namespace
}  // namespace nerova
