/*
 * Checks the JSON history built from recorded game sessions: grouping by game, order within a
 * game, figures per session, the verdict on boosting and the cap on listed sessions. Sessions are
 * synthetic, with counters that grow evenly, so that each expected share and rate can be worked
 * out by hand.
 */
#include "sessions/session_commands.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

// A session of `minutes` minutes whose game waits `wait_share` of its
// runnable time.
GameSession session_of(const char* game, bool boosted, std::int64_t start_ms, int minutes, double wait_share) {
    GameSession session{game,
                        "game.exe",
                        start_ms,
                        start_ms + minutes * 60'000LL,
                        boosted,
                        boosted ? "performance" : "",
                        boosted ? "manual" : "",
                        {}};
    const double minute_ns = 60e9;
    // The bound is inclusive, so a session of n minutes gets n + 1 samples. A session of 0 minutes
    // gets just one, which leaves no interval to measure.
    for (int i = 0; i <= minutes; ++i) {
        // Counters are running totals since the start. With a wait share of 0.4, the sample at
        // minute 3 holds 108 s run, 72 s waited and 90 forced switches.
        const auto ran = static_cast<std::uint64_t>(i * minute_ns * (1 - wait_share));
        const auto waited = static_cast<std::uint64_t>(i * minute_ns * wait_share);
        add_sample(session, {start_ms + i * 60'000LL, {ran, waited, static_cast<std::uint64_t>(i) * 30}, {}});
    }
    return session;
}

TEST(SessionHistory, PerGameNewestFirstWithTheirVerdict) {
    const std::vector<GameSession> sessions = {
        session_of("Elden Ring", false, 1'000, 3, 0.4),    session_of("Elden Ring", false, 2'000, 3, 0.4),
        session_of("Cyberpunk 2077", true, 3'000, 2, 0.1), session_of("Elden Ring", true, 4'000, 3, 0.2),
        session_of("Elden Ring", true, 5'000, 3, 0.2),     session_of("Elden Ring", true, 6'000, 0, 0.2),
    };
    const Json history = session_history_json(sessions);
    ASSERT_EQ(history["games"].size(), 2U);
    const Json& elden = history["games"][0];
    EXPECT_EQ(elden["game"], "Elden Ring");
    // The share drops from 0.4 unboosted to 0.2 boosted, hence 50 % less. Five sessions are listed
    // but four are counted, because the one starting at 6000 has no measurable interval.
    EXPECT_EQ(elden["verdict"], "Effet mesuré : \u221250 % d'attente processeur (±0 %) sur 4 sessions");
    ASSERT_EQ(elden["sessions"].size(), 5U);
    EXPECT_EQ(elden["sessions"][0]["start"], 6'000);
    // A session without two samples gives no share.
    EXPECT_TRUE(elden["sessions"][0]["waitingShare"].is_null());
    EXPECT_NEAR(elden["sessions"][1]["waitingShare"].get<double>(), 0.2, 1e-9);
    EXPECT_EQ(elden["sessions"][1]["mode"], "performance");
    EXPECT_EQ(elden["sessions"][4]["boosted"], false);

    const Json& cyberpunk = history["games"][1];
    // The game has a single boosted session and no unboosted one to compare it with.
    EXPECT_EQ(cyberpunk["verdict"], "Pas encore assez de sessions");
    // 30 forced switches a minute over 54 s on a processor.
    EXPECT_NEAR(cyberpunk["sessions"][0]["forcedSwitchesPerCpuSecond"].get<double>(), 30.0 / 54.0, 1e-9);
}

TEST(SessionHistory, ListsAtMostTheNewestSessionsOfAGame) {
    std::vector<GameSession> sessions;
    // Five sessions more than the cap, with starts 1000 apart: the newest has index cap + 4, which
    // gives the start expected first in the list.
    for (int i = 0; i < static_cast<int>(kListedSessionsPerGame) + 5; ++i)
        sessions.push_back(session_of("Elden Ring", i % 2 == 0, i * 1'000LL, 1, 0.3));
    const Json history = session_history_json(sessions);
    ASSERT_EQ(history["games"][0]["sessions"].size(), kListedSessionsPerGame);
    EXPECT_EQ(history["games"][0]["sessions"][0]["start"], (kListedSessionsPerGame + 4) * 1'000);
    EXPECT_EQ(session_history_json({}), Json({{"games", Json::array()}}));
}

}  // namespace
}  // namespace nerova
