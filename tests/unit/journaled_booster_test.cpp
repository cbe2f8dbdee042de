/*
 * Wraps a scripted booster in a JournaledBooster and checks what ends up in the journal file after
 * applies, restores and recoveries. Each test drives booster_, steers the inner booster through
 * inner_, and reads the file back through states(). Entries left by a killed process are written
 * straight into the file before recover() is called, which stands for the next start.
 */
#include "boost/journaled_booster.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

// Answers as told and counts what it was asked.
class ScriptedBooster final : public Booster {
public:
    // A refusal is chosen by the test before the call; the inner booster keeps no record of
    // whether a boost is on.
    bool apply_ok = true;
    bool restore_ok = true;
    int recovers = 0;
    // What an apply registers with GameMode, and the registrations given back.
    std::vector<std::uint32_t> registers;
    std::vector<std::vector<std::uint32_t>> released;

    Result<std::string> apply(const std::string&, bool) override {
        if (!apply_ok) return failure(std::string("refusé"));
        return std::string("boosté");
    }
    Result<std::string> restore() override {
        if (!restore_ok) return failure(std::string("refusé"));
        return std::string("rendu");
    }
    Result<void> recover() override {
        ++recovers;
        return {};
    }
    // Reports an active boost whatever was called before, with the registrations the test last
    // set. A test therefore sets registers before the apply that should journal them.
    BoostState state() const override { return {true, "game.exe", std::nullopt, registers}; }
    void release_registrations(const std::vector<std::uint32_t>& processes) override { released.push_back(processes); }
};

class JournaledBoosterTest : public testing::Test {
protected:
    void SetUp() override {
        // The process session and the test's name keep tests that run side by side out of each
        // other's journal.
        folder_ =
            std::filesystem::temp_directory_path() / ("nerova-journaled-booster-" + process_session() + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        auto inner = std::make_unique<ScriptedBooster>();
        // Taken before the move, since inner is null afterwards. The object itself stays where it
        // is, owned by booster_.
        inner_ = inner.get();
        booster_ = std::make_unique<JournaledBooster>(std::move(inner), file());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path file() const { return folder_ / "changes.jsonl"; }
    // "<state>" of each entry, in order; a registration's as "<key>:<state>".
    std::vector<std::string> states() const {
        std::vector<std::string> names;
        // A fresh Journal is opened on each call, so the tests compare what reached the file and
        // not what the booster holds in memory.
        for (const JournalEntry& entry : Journal(file()).entries()) {
            EXPECT_EQ(entry.change.origin, ChangeOrigin::Boost);
            const std::string key = entry.change.key.empty() ? "" : entry.change.key + ":";
            names.emplace_back(key + std::string(state_name(entry.state)));
        }
        return names;
    }
    // What a keeper killed mid-boost leaves: `change`, with its outcome.
    void left_by_a_killed_keeper(const Change& change) {
        JournalLine left;
        left.type = LineType::Change;
        // Each entry needs an id of its own, or two leftovers in the same file could not be told
        // apart.
        left.id = "killed-" + std::to_string(++left_count_);
        // Any session other than this process's own makes the entry one that recover() has to
        // close.
        left.session = "killed";
        left.time_ms = 1000;
        left.change = change;
        // The copy keeps the id and the session, which tie the outcome to its change.
        JournalLine outcome = left;
        outcome.type = LineType::Outcome;
        outcome.ok = true;
        // Opened for appending, so a test can leave several entries by calling this more than
        // once.
        std::ofstream(file(), std::ios::app) << encode_journal_line(left) << '\n'
                                             << encode_journal_line(outcome) << '\n';
    }
    int left_count_ = 0;

    std::filesystem::path folder_;
    // Borrowed from booster_, and valid only as long as booster_ lives.
    ScriptedBooster* inner_ = nullptr;
    std::unique_ptr<JournaledBooster> booster_;
};

TEST_F(JournaledBoosterTest, ABoostIsInForceUntilItsRestore) {
    ASSERT_TRUE(booster_->apply("game.exe", false).ok());
    // A second apply while it holds is the same boost, not a second entry.
    ASSERT_TRUE(booster_->apply("game.exe", true).ok());
    EXPECT_EQ(states(), std::vector<std::string>{"in_force"});
    ASSERT_TRUE(booster_->restore().ok());
    EXPECT_EQ(states(), std::vector<std::string>{"undone"});
    // The next boost is an entry of its own.
    ASSERT_TRUE(booster_->apply("game.exe", false).ok());
    EXPECT_EQ(states(), (std::vector<std::string>{"undone", "in_force"}));
}

TEST_F(JournaledBoosterTest, ARefusedApplyOrRestoreSaysSo) {
    inner_->apply_ok = false;
    EXPECT_FALSE(booster_->apply("game.exe", false).ok());
    // A refused apply stays in the journal as a failed entry, and the next apply adds another one
    // after it.
    EXPECT_EQ(states(), std::vector<std::string>{"failed"});
    inner_->apply_ok = true;
    inner_->restore_ok = false;
    ASSERT_TRUE(booster_->apply("game.exe", false).ok());
    EXPECT_FALSE(booster_->restore().ok());
    // The refused restore leaves the second entry in force, because the boost was not given back.
    EXPECT_EQ(states(), (std::vector<std::string>{"failed", "in_force"}));
}

TEST_F(JournaledBoosterTest, GameModesRegistrationIsAnEntryUntilItIsGivenBack) {
    inner_->registers = {41, 42};
    ASSERT_TRUE(booster_->apply("game.exe", false).ok());
    // One apply gives two entries when it registers processes: the boost itself, then the
    // registration, whose key lists the process ids.
    EXPECT_EQ(states(), (std::vector<std::string>{"in_force", "41,42:in_force"}));
    // A second apply gives the first registration back and makes its own.
    inner_->registers = {43};
    ASSERT_TRUE(booster_->apply("game.exe", false).ok());
    // The boost's entry is carried over while the registration is replaced. An entry keeps its
    // place when its state changes, so 41,42 stays ahead of 43.
    EXPECT_EQ(states(), (std::vector<std::string>{"in_force", "41,42:undone", "43:in_force"}));
    ASSERT_TRUE(booster_->restore().ok());
    // One restore closes the boost and the registration still open; 41,42 was already undone.
    EXPECT_EQ(states(), (std::vector<std::string>{"undone", "41,42:undone", "43:undone"}));
}

TEST_F(JournaledBoosterTest, AStartGivesBackTheRegistrationAKilledKeeperLeft) {
    // A power profile entry and a registration are both left open, but only the second has
    // something to hand back.
    left_by_a_killed_keeper({ChangeKind::PowerProfile, ChangeOrigin::Boost, "", "", {}, {}, -1, {}, ""});
    left_by_a_killed_keeper({ChangeKind::GameRegistration, ChangeOrigin::Boost, "41,42", "", {}, {}, -1, {}, ""});
    ASSERT_TRUE(booster_->recover().ok());
    // The key "41,42" is read back into the ids 41 and 42 and given to the inner booster in a
    // single call. The profile entry is closed without such a call.
    EXPECT_EQ(inner_->released, (std::vector<std::vector<std::uint32_t>>{{41, 42}}));
    EXPECT_EQ(states(), (std::vector<std::string>{"undone", "41,42:undone"}));
    // Both entries are undone by now, so a second recovery finds nothing left to release.
    ASSERT_TRUE(booster_->recover().ok());
    EXPECT_EQ(inner_->released.size(), 1u) << "once";
}

TEST_F(JournaledBoosterTest, AStartClosesWhatAnotherProcessHeldAndKeepsItsOwn) {
    // A boost of a keeper that was killed: its hold ended with it.
    {
        JournalLine left;
        left.type = LineType::Change;
        left.id = "killed-1";
        left.session = "killed";
        left.time_ms = 1000;
        left.change.kind = ChangeKind::PowerProfile;
        left.change.origin = ChangeOrigin::Boost;
        JournalLine outcome;
        outcome.type = LineType::Outcome;
        outcome.id = "killed-1";
        outcome.session = "killed";
        outcome.time_ms = 1001;
        outcome.ok = true;
        std::ofstream(file()) << encode_journal_line(left) << '\n' << encode_journal_line(outcome) << '\n';
    }
    ASSERT_TRUE(booster_->recover().ok());
    // Recovery also reaches the inner booster, besides closing the journal's entries.
    EXPECT_EQ(inner_->recovers, 1);
    EXPECT_EQ(states(), std::vector<std::string>{"undone"});
    // A later look at the journal leaves this process's own boost alone.
    ASSERT_TRUE(booster_->apply("game.exe", false).ok());
    // This entry carries the current session, which is what keeps recover() from closing it while
    // the boost is still held.
    ASSERT_TRUE(booster_->recover().ok());
    EXPECT_EQ(states(), (std::vector<std::string>{"undone", "in_force"}));
}

}  // namespace
}  // namespace nerova
