/*
 * Checks that sessions written to a file of one JSON record per line come back in order, that a
 * damaged line is skipped, and that the file is trimmed once it grows past its limit. Each test
 * works in its own temporary folder, removed afterwards.
 */
#include "sessions/session_store.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reading in the name keeps separate tests and runs from sharing a folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("nerova-sessions-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The number fixes every field, so sessions compare equal only for the same number. Even
    // numbers are boosted in "safe" mode, odd ones are not boosted.
    static GameSession numbered(int number) {
        return GameSession{"Elden Ring",
                           "eldenring.exe",
                           number * 1000LL,
                           number * 1000LL + 500,
                           number % 2 == 0,
                           number % 2 == 0 ? "safe" : "",
                           number % 2 == 0 ? "manual" : "",
                           {}};
    }

    std::filesystem::path folder_;
};

TEST_F(SessionStoreTest, KeepsSessionsInOrderAndLeavesOutUnreadableLines) {
    SessionStore store(folder_ / "sessions.jsonl");
    EXPECT_TRUE(store.sessions().empty());
    ASSERT_TRUE(store.add(numbered(1)).ok());
    {
        // The inner scope closes the stream, which flushes the broken line before the store adds
        // the next session. Its final newline keeps that session on a line of its own.
        std::ofstream torn(folder_ / "sessions.jsonl", std::ios::app);
        torn << "{\"game\":\"Elden\n";
    }
    ASSERT_TRUE(store.add(numbered(2)).ok());
    // A second store on the same path shows that the sessions come from the file.
    EXPECT_EQ(SessionStore(folder_ / "sessions.jsonl").sessions(),
              (std::vector<GameSession>{numbered(1), numbered(2)}));

    ASSERT_TRUE(store.clear().ok());
    EXPECT_TRUE(store.sessions().empty());
    EXPECT_TRUE(SessionStore(folder_ / "never-written.jsonl").clear().ok());
}

TEST_F(SessionStoreTest, TrimmedToTheNewestPastTheLimit) {
    SessionStore store(folder_ / "sessions.jsonl");
    for (int i = 0; i <= static_cast<int>(kTrimAbove); ++i) ASSERT_TRUE(store.add(numbered(i)).ok());
    const std::vector<GameSession> kept = store.sessions();
    ASSERT_EQ(kept.size(), kKeptSessions);
    // Numbers 0 to kTrimAbove make kTrimAbove + 1 sessions, and the last one triggers the trim.
    // With a limit of 12 and 10 kept, for instance, 3 to 12 would remain.
    EXPECT_EQ(kept.front(), numbered(static_cast<int>(kTrimAbove + 1 - kKeptSessions)));
    EXPECT_EQ(kept.back(), numbered(static_cast<int>(kTrimAbove)));
}

}  // namespace
}  // namespace nerova
