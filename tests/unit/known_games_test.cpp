/*
 * Checks how a process list is matched to the table of known games, using literal names and pids
 * so that no real process is read. The scan cases feed lists to find_running_game and compare the
 * reported name, executable and pid. The later tests cover the table's rows, the names that belong
 * to one game, the match on a name cut to 15 bytes, and the exclusion of Wine's processes. The
 * tests share no state and can run in any order.
 */
#include "monitoring/known_games.h"

#include <ostream>
#include <set>

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct ScanCase {
    // Also becomes the suffix of the test's name, so gtest needs it unique and made of letters,
    // digits and underscores only.
    const char* label;
    std::vector<ProcessInfo> processes;
    // Empty when no process in the list may be taken for a game.
    std::optional<RunningGame> expected;
};

// Cases show by label in test output.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.label; }

class GameScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(GameScan, FirstMatchingProcessWins) {
    auto found = find_running_game(GetParam().processes);
    // Stops the test when only one side holds a game, so the dereferences of expected below can't
    // touch an empty optional.
    ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
    if (found) {
        EXPECT_EQ(found->name, GetParam().expected->name);
        // Covers the executable and pid too: for CS2.EXE with pid 7, the result must carry the
        // table's spelling cs2.exe and pid 7.
        EXPECT_EQ(*found, *GetParam().expected);
    }
}

// In process_order_decides, pid 20 wins over pid 10 because it comes first in the list, so neither
// the list nor its pids get sorted. In invalid_bytes_never_match, the last byte 0xE5 is the letter
// e (0x65) with its high bit set, so a comparison that dropped that bit would wrongly match.
INSTANTIATE_TEST_SUITE_P(Cases, GameScan,
                         ::testing::Values(ScanCase{"upper_case_reported_as_the_table_spells_it",
                                                    {{"CS2.EXE", 7}},
                                                    RunningGame{"Counter-Strike 2", "cs2.exe", 7}},
                                           ScanCase{"no_extension", {{"r5apex", 1}}, std::nullopt},
                                           ScanCase{"longer_name", {{"cs2.exe.bak", 1}}, std::nullopt},
                                           ScanCase{"spaces_in_name",
                                                    {{"League of Legends.exe", 16}},
                                                    RunningGame{"League of Legends", "League of Legends.exe", 16}},
                                           ScanCase{"host_app_is_roblox",
                                                    {{"Windows10Universal.exe", 33}},
                                                    RunningGame{"Roblox", "Windows10Universal.exe", 33}},
                                           ScanCase{"vulkan_siege",
                                                    {{"RainbowSix_Vulkan.exe", 34}},
                                                    RunningGame{"Rainbow Six Siege", "RainbowSix_Vulkan.exe", 34}},
                                           ScanCase{"plain_siege",
                                                    {{"rainbowsix.exe", 15}},
                                                    RunningGame{"Rainbow Six Siege", "RainbowSix.exe", 15}},
                                           ScanCase{"process_order_decides",
                                                    {{"bash", 1}, {"r5apex.exe", 20}, {"cs2.exe", 10}},
                                                    RunningGame{"Apex Legends", "r5apex.exe", 20}},
                                           ScanCase{"only_ascii_folded",
                                                    {{"C\xC3\x89S2.exe", 1}, {"Cs2.exE", 2}},
                                                    RunningGame{"Counter-Strike 2", "cs2.exe", 2}},
                                           ScanCase{"invalid_bytes_never_match", {{"cs2.ex\xE5", 1}}, std::nullopt},
                                           ScanCase{"nothing_running", {{"systemd", 1}, {"bash", 2}}, std::nullopt},
                                           ScanCase{"empty_list", {}, std::nullopt}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

// The native Linux rows are in the Linux build's table only; the Windows
// build's 34 rows are held by tests/windows/known_games_windows_test.cpp.
#ifndef _WIN32
TEST(KnownGames, ThirtySevenRowsWithUniqueExecutables) {
    auto games = known_games();
    // 32 games, two other Windows builds, three native Linux builds.
    ASSERT_EQ(games.size(), 37U);
    std::set<std::string> folded;
    for (const KnownGame& game : games) {
        std::string name(game.exe);
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF, which a signed char can hold.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // insert reports false for a name already in the set, so two rows that differ only in case
        // fail here.
        EXPECT_TRUE(folded.insert(name).second) << game.exe;
    }
    // These four positions pin the table's order as well as its content; a row inserted or moved
    // ahead of them shifts the indices.
    EXPECT_EQ(games.front().exe, "FortniteClient-Win64-Shipping.exe");
    EXPECT_EQ(games[31].name, "Path of Exile 2");
    EXPECT_EQ(games[35].exe, "RainbowSix_Vulkan.exe");
    EXPECT_EQ(games.back().exe, "dota2");
}

TEST(KnownGames, NativeLinuxBuildsAreRecognisedUnderTheirGamesName) {
    const auto found = find_running_game({{"bash", 1}, {"cs2", 77}});
    ASSERT_TRUE(found.has_value());
    // The executable reported is that of the matching row, cs2, not the Windows row cs2.exe of the
    // same game.
    EXPECT_EQ(*found, (RunningGame{"Counter-Strike 2", "cs2", 77}));
    EXPECT_EQ(find_running_game({{"minecraft-launcher", 5}})->name, "Minecraft");
}

TEST(KnownGames, AGamesProcessesCarryAnyOfItsNames) {
    using Names = std::vector<std::string_view>;
    // The name asked for comes first in the caller's own spelling, followed by the game's other
    // executables; one the table lacks, such as MyGame.exe, comes back alone.
    EXPECT_EQ(game_exe_names("cs2.exe"), (Names{"cs2.exe", "cs2"}));
    EXPECT_EQ(game_exe_names("ROBLOXPLAYERBETA.EXE"), (Names{"ROBLOXPLAYERBETA.EXE", "Windows10Universal.exe"}));
    EXPECT_EQ(game_exe_names("MyGame.exe"), (Names{"MyGame.exe"}));

    const std::vector<ProcessInfo> processes{{"cs2.exe", 10},     {"bash", 11},  {"CS2", 12},
                                             {"cs2.exe.bak", 13}, {"steam", 14}, {"cs2", 15}};
    // Pids keep the list's order: 10 matches directly, 12 and 15 through the Linux name cs2
    // whatever the case, while cs2.exe.bak is refused.
    EXPECT_EQ(game_process_ids(processes, "cs2.exe"), (std::vector<std::uint32_t>{10, 12, 15}));
    EXPECT_EQ(game_process_ids(processes, "dota2.exe"), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(game_process_ids(processes, "steam"), (std::vector<std::uint32_t>{14}));
}

#endif  // _WIN32

// Names as a game's processes show them under Proton: argv[0]'s last
// component (proc_parse's rule), or comm cut to 15 bytes; Wine's own
// processes beside it never count.
TEST(KnownGames, AProcessRunsAnExeByItsNameOrItsCommCut) {
    struct Case {
        std::string_view process;
        std::string_view exe;
        bool runs;
    };
    // A process name counts as cut only at exactly 15 bytes: "FortniteClient-" has 15 and matches
    // the longer executable, "FortniteClient" has 14 and doesn't. The last three rows show that
    // Wine's processes are refused even when the names are equal.
    const Case cases[] = {
        {"eldenring.exe", "eldenring.exe", true},
        {"ELDENRING.EXE", "eldenring.exe", true},
        {"FortniteClient-", "FortniteClient-Win64-Shipping.exe", true},  // comm's cut
        {"FortniteClient", "FortniteClient-Win64-Shipping.exe", false},  // shorter than a cut: another name
        {"start_protected", "start_protected_game.exe", true},
        {"eldenring.ex", "eldenring.exe", false},
        {"", "eldenring.exe", false},
        {"explorer.exe", "explorer.exe", false},  // chosen by mistake: still Wine's desktop
        {"wineserver", "wineserver", false},
        {"wine64-preloade", "wine64-preloader", false},
    };
    for (const Case& c : cases) EXPECT_EQ(process_runs_exe(c.process, c.exe), c.runs) << c.process << " / " << c.exe;
}

TEST(KnownGames, WinesOwnProcessesAreNeverAGame) {
    for (const std::string_view wine :
         {"wineserver", "services.exe", "winedevice.exe", "explorer.exe", "plugplay.exe", "svchost.exe", "rpcss.exe",
          "winedbg", "start.exe", "Services.EXE", "wine64-preloade"})
        EXPECT_TRUE(is_wine_own_process(wine)) << wine;
    // "wine64-preloaderX" has 17 bytes and merely begins like Wine's loader, so a prefix alone is
    // not enough; "explorer" lacks the .exe of Wine's process.
    for (const std::string_view game : {"eldenring.exe", "cs2", "steam", "explorer", "wine64-preloaderX"})
        EXPECT_FALSE(is_wine_own_process(game)) << game;
    const std::vector<ProcessInfo> proton{
        {"wineserver", 1}, {"eldenring.exe", 2}, {"services.exe", 3}, {"start_protected", 4}};
    EXPECT_EQ(game_process_ids(proton, "eldenring.exe"), (std::vector<std::uint32_t>{2}));
    // Pid 4 is found through the 15-byte cut of start_protected_game.exe.
    EXPECT_EQ(game_process_ids(proton, "start_protected_game.exe"), (std::vector<std::uint32_t>{4}));
}

TEST(KnownGames, SameExeNameComparesLengthsAndFoldsAsciiOnly) {
    EXPECT_TRUE(same_exe_name("GTA5.EXE", "GTA5.exe"));
    EXPECT_FALSE(same_exe_name("GTA5.ex", "GTA5.exe"));
    // The second bytes, 0xA9 and 0x89, differ by 0x20, just as ASCII letters differ between cases,
    // so folding by that bit alone would wrongly make these names equal.
    EXPECT_FALSE(same_exe_name("\xC3\xA9ldenring.exe", "\xC3\x89ldenring.exe"));
}

}  // namespace
}  // namespace nerova
