/*
 * Checks that undoing a power profile change returns the profile that was active before it. Each
 * case sets a starting profile with powerprofilesctl, runs a Lab action through the native
 * backends, then undoes the journal entry that action left, by its id. The active profile is asked
 * for after each switch, so the journal's word is not taken alone.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "../unit/printable_label.h"
#include "app/backends.h"
#include "base/hidden_command_runner.h"
#include "desktop_peers.h"
#include "in_process_backends.h"

namespace nerova {
namespace {

using testing::DesktopPeers;
using testing::PeerChoice;

struct ProfileCase {
    const char* label;
    std::string before;  // the profile the user had
    std::string action;
    std::string after;
};

void PrintTo(const ProfileCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class ProfileUndoTest : public ::testing::TestWithParam<ProfileCase> {};

// The Linux edition's changes with power-profiles-daemon on a private bus:
// the Lab's action switches the profile, the undo gives back the one before.
TEST_P(ProfileUndoTest, GivesBackTheProfileBefore) {
    const ProfileCase& c = GetParam();
    // Declared before the backends, the peers are destroyed after them.
    DesktopPeers peers(PeerChoice{.grant_switch = true, .game_mode = false});
    ASSERT_EQ(peers.error(), "");
    const auto set = system_runner().run_hidden("powerprofilesctl", {"set", c.before});
    // The command may run and still end with a non-zero code, so both are checked.
    ASSERT_TRUE(set.ok() && set.value() == 0);
    ASSERT_EQ(peers.active_profile(), c.before);

    Backends backends = testing_support::in_process_backends(BackendChoice::Native, system_runner());
    const auto ran = backends.actions->run(c.action);
    ASSERT_TRUE(ran.ok()) << ran.error();
    EXPECT_EQ(peers.active_profile(), c.after);
    const std::vector<JournalEntry> entries = backends.journal->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].change.kind, ChangeKind::PowerProfile);

    const auto undone = backends.undo->undo(entries[0].id);
    ASSERT_TRUE(undone.ok()) << undone.error();
    EXPECT_EQ(peers.active_profile(), c.before);
    EXPECT_EQ(backends.journal->entries()[0].state, EntryState::Undone);
}

// The first two cases share an action and differ in the profile before, so an undo that went back
// to one fixed profile would fail at least one of them.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileUndoTest,
    ::testing::Values(ProfileCase{"performance over power saver", "power-saver", "power_high", "performance"},
                      ProfileCase{"performance over balanced", "balanced", "power_high", "performance"},
                      ProfileCase{"balanced over performance", "performance", "power_balanced", "balanced"}));

}  // namespace
}  // namespace nerova
