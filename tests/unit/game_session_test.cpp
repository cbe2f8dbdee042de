/*
 * Builds synthetic sessions from cumulative CPU counters and checks three things about them: that
 * a session survives being written as a line and read back, that malformed lines are refused, and
 * that sessions turn into per-span waiting shares split by boost. The helpers minute and
 * session_of supply the data, adding samples one by one through add_sample as a running session
 * would.
 */
#include "sessions/game_session.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

// Counters that wait `wait_per_minute` of every minute of CPU time.
SessionSample minute(int index, std::uint64_t wait_per_minute) {
    // The counters are running totals, not amounts per minute. With 6 s of waiting a minute, index
    // 2 gives 120 s run, 12 s waited and 20 in the third counter, at 120000 ms. The first sample
    // leaves its last value empty.
    const std::uint64_t minute_ns = 60'000'000'000ULL;
    return {index * 60'000LL,
            {index * minute_ns, index * wait_per_minute, static_cast<std::uint64_t>(index) * 10},
            index == 0 ? std::nullopt : std::optional<std::uint64_t>(1000U * static_cast<std::uint64_t>(index))};
}

GameSession session_of(const char* game, bool boosted, int minutes, std::uint64_t wait_per_minute) {
    GameSession session{
        game, "game.exe", 0, minutes * 60'000LL, boosted, boosted ? "performance" : "", boosted ? "automatic" : "", {}};
    // A span needs a sample at both ends, so n minutes take n + 1 samples; zero minutes leave a
    // single sample and no span.
    for (int i = 0; i <= minutes; ++i) add_sample(session, minute(i, wait_per_minute));
    return session;
}

TEST(GameSessionLine, ReadsBackWhatItWrote) {
    const GameSession session = session_of("Elden Ring", true, 3, 20'000'000'000ULL);
    auto back = read_session_line(session_line(session));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), session);
}

TEST(GameSessionLine, RefusesLinesThatAreNotSessions) {
    const std::string good = session_line(session_of("Elden Ring", false, 1, 0));
    // Besides broken JSON and a wrong top-level type, this covers an end before the start, a
    // negative counter and a number where the game's name belongs.
    for (const std::string& bad :
         {std::string(""), std::string("{"), good.substr(0, good.size() / 2), std::string("[1,2]"),
          std::string(R"({"game":"x","exe":"x","start":5,"end":1,"boosted":false,"mode":"","origin":"","samples":[]})"),
          std::string(R"({"game":"x","exe":"x","start":0,"end":1,"boosted":false,"mode":"","origin":"",)"
                      R"("samples":[{"at":0,"runNs":-5,"waitNs":0,"forcedSwitches":0}]})"),
          std::string(R"({"game":7,"exe":"x","start":0,"end":1,"boosted":false,"mode":"","origin":"","samples":[]})")})
        EXPECT_FALSE(read_session_line(bad).ok()) << bad;
}

TEST(GameSessionSamples, SharesMinuteByMinuteOnEachSide) {
    const std::vector<GameSession> sessions = {
        session_of("Elden Ring", true, 2, 6'000'000'000ULL),      // waits 6 s a minute of CPU: 1/11
        session_of("Elden Ring", false, 3, 20'000'000'000ULL),    // 20 s: 1/4
        session_of("Cyberpunk 2077", true, 5, 1'000'000'000ULL),  // another game
        session_of("Elden Ring", false, 0, 0),                    // too short for a span
    };
    const EffectSamples samples = waiting_samples(sessions, "Elden Ring");
    // The session with a single sample adds no share and is not counted either, so one session
    // remains on each side.
    EXPECT_EQ(samples.boosted_sessions, 1);
    EXPECT_EQ(samples.not_boosted_sessions, 1);
    ASSERT_EQ(samples.boosted.size(), 2U);
    ASSERT_EQ(samples.not_boosted.size(), 3U);
    // A share is waiting over running plus waiting: 6 / (60 + 6) here, and 20 / (60 + 20) = 0.25
    // on the other side.
    EXPECT_DOUBLE_EQ(samples.boosted[0], 6.0 / 66.0);
    EXPECT_DOUBLE_EQ(samples.not_boosted[2], 0.25);
}

TEST(GameSessionSamples, ALongSessionKeepsItsStartAndFewerSamples) {
    const GameSession session = session_of("Elden Ring", true, 600, 6'000'000'000ULL);
    // 601 samples were added, from minute 0 to minute 600.
    EXPECT_LE(session.samples.size(), kMostSessionSamples);
    EXPECT_EQ(session.samples.front(), minute(0, 6'000'000'000ULL));
    EXPECT_EQ(session.samples.back(), minute(600, 6'000'000'000ULL));
    // The spans grew, the share they show did not change.
    const EffectSamples samples = waiting_samples({session}, "Elden Ring");
    // Totals survive the dropping of samples in between: a span of two minutes gives 12 / (120 +
    // 12), the same as 6 / 66.
    for (double share : samples.boosted) EXPECT_DOUBLE_EQ(share, 6.0 / 66.0);
}

}  // namespace
}  // namespace nerova
