/*
 * Checks the Linux table of optimization actions, the choice of desktop and the function that runs
 * an action, without starting a program or emptying a folder. A test scripts an outcome on a
 * ScriptedRunner, calls run_linux_optimization, then compares the requests the runner recorded and
 * the French text that came back. temp_clean and shader_cache_clean take another path: they go
 * through the sweep callback in LinuxPlaces, which one test replaces to record the folder and age
 * asked for.
 */
#include "optimizations/linux_actions.h"

#include <chrono>
#include <set>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "optimizations/optimization_catalogue.h"
#include "tests/unit/scripted_runner.h"

namespace nerova {
namespace {

using testing_support::RunnerRequest;
using testing_support::ScriptedRunner;

// Programs that Debian 12 ships under these names (gnome-control-center 43,
// systemsettings 5.27 and the desktops' own tools).
const std::set<std::string> kRealPrograms{"gnome-control-center",
                                          "systemsettings",
                                          "gnome-software",
                                          "plasma-discover",
                                          "gnome-system-monitor",
                                          "plasma-systemmonitor",
                                          "kinfocenter",
                                          "baobab",
                                          "filelight",
                                          "gnome-disks",
                                          "partitionmanager",
                                          "gnome-tweaks",
                                          "sweeper",
                                          "resolvectl",
                                          "powerprofilesctl",
                                          "gio"};

// The actions only the Linux edition has.
const std::set<std::string> kLinuxOnly{"shader_cache_clean"};

// Splits the Linux rows in two. The shared ones are compared as vectors, so a missing, extra,
// repeated or misplaced row fails; the Linux-only ones go into a set, so they may stand anywhere
// between the others. A new Linux-only action must be added to kLinuxOnly, or it lands in rows and
// breaks the first comparison.
TEST(LinuxActions, EveryActionNameHasOneRowInTheCatalogueOrder) {
    std::vector<std::string> catalogue;
    for (const auto& action : optimization_actions()) catalogue.push_back(action.name);
    std::vector<std::string> rows;
    std::set<std::string> linux_only;
    for (const auto& action : linux_actions()) {
        if (kLinuxOnly.contains(std::string(action.name))) {
            linux_only.emplace(action.name);
        } else {
            rows.emplace_back(action.name);
        }
    }
    EXPECT_EQ(rows, catalogue);
    EXPECT_EQ(linux_only, kLinuxOnly);
}

// Asks for the command of each action on each desktop and skips the pairs that have none. The
// first element is the program, so a mapped command must not be empty: front() on an empty
// container is undefined. A row mapped to a new program needs that program in kRealPrograms.
TEST(LinuxActions, EveryMappedCommandStartsAnExistingProgramAndAvailableRowsHaveTheirText) {
    for (const auto& action : linux_actions()) {
        for (const Desktop desktop : {Desktop::Gnome, Desktop::Kde, Desktop::Other}) {
            const auto command = linux_action_command(action, desktop);
            if (!command) continue;
            EXPECT_TRUE(kRealPrograms.contains(command->front())) << action.name << ": " << command->front();
            EXPECT_FALSE(action.text.empty()) << action.name;
        }
    }
}

// An entry counts when it equals a desktop name as a whole, in either case: "gnome" matches,
// "GNOMEISH" does not. The match need not come first, so "GNOME-Flashback:GNOME" is decided by its
// second entry, and an empty value falls to Other.
TEST(LinuxActions, DesktopComesFromTheColonSeparatedList) {
    const std::pair<const char*, Desktop> cases[] = {
        {"GNOME", Desktop::Gnome}, {"ubuntu:GNOME", Desktop::Gnome}, {"gnome", Desktop::Gnome},
        {"KDE", Desktop::Kde},     {"X-Generic:KDE", Desktop::Kde},  {"XFCE", Desktop::Other},
        {"", Desktop::Other},      {"GNOMEISH", Desktop::Other},     {"GNOME-Flashback:GNOME", Desktop::Gnome},
    };
    for (const auto& [value, desktop] : cases) EXPECT_EQ(desktop_from(value), desktop) << value;
}

// The second argument answers whether a program is installed, so the test can separate what a
// desktop offers from what the machine has. With everything installed, the result depends on the
// desktop alone.
TEST(LinuxActions, SupportCountsOnlyWhatTheDesktopOffersAndIsInstalled) {
    const auto everything = [](const std::string&) { return true; };
    const auto gnome = supported_linux_actions(Desktop::Gnome, everything);
    const auto kde = supported_linux_actions(Desktop::Kde, everything);
    const auto other = supported_linux_actions(Desktop::Other, everything);
    EXPECT_THAT(gnome, ::testing::Contains("open_sound"));
    EXPECT_THAT(kde, ::testing::Contains("open_startup"));
    EXPECT_THAT(gnome, ::testing::Not(::testing::Contains("open_visual_fx")));
    EXPECT_THAT(kde, ::testing::Not(::testing::Contains("open_background_apps")));
    // Compared as a vector, so the order of the names counts too. Without a known desktop the
    // panels drop out, and what stays is done by a command or by the host itself.
    EXPECT_EQ(other, (std::vector<std::string>{"game_mode", "power_high", "power_balanced", "temp_clean",
                                               "recycle_clean", "flush_dns", "network_diag", "shader_cache_clean"}));
    for (const char* hidden :
         {"open_graphics", "open_graphics_default", "open_gamebar", "open_captures", "open_gaming", "open_services",
          "open_perfmon", "open_dxdiag", "open_device_manager", "open_optional_updates"}) {
        EXPECT_THAT(gnome, ::testing::Not(::testing::Contains(hidden))) << hidden;
        EXPECT_THAT(kde, ::testing::Not(::testing::Contains(hidden))) << hidden;
    }
    // These totals change when a row is added, or gains or loses its command for one desktop, so
    // they must be updated together with the table.
    EXPECT_EQ(gnome.size(), 30U);
    EXPECT_EQ(kde.size(), 29U);

    // The host's own work needs no program, but GameMode's status needs gamemoded.
    const auto only_gio = [](const std::string& program) { return program == "gio"; };
    // recycle_clean stays because it runs gio. flush_dns is gone for want of resolvectl, the power
    // profiles for want of powerprofilesctl, and the three others need no program.
    EXPECT_EQ(supported_linux_actions(Desktop::Gnome, only_gio),
              (std::vector<std::string>{"temp_clean", "recycle_clean", "network_diag", "shader_cache_clean"}));
    const auto only_gamemode = [](const std::string& program) { return program == "gamemoded"; };
    EXPECT_THAT(supported_linux_actions(Desktop::Kde, only_gamemode), ::testing::Contains("game_mode"));
}

struct RunCase {
    const char* action;
    Desktop desktop;
    std::uint32_t exit_code;
    RunnerRequest request;
    bool ok;
    const char* text;  // message or failure
    bool opened;
};

// Shows that the exit code counts for commands that are waited for and not for opened panels.
// open_sound on KDE ends with 1 and still gives "Audio ouvert ✓", while recycle_clean ends with 2
// and gives "Commande échouée : gio", which names the program without its arguments.
TEST(LinuxActions, RunStartsTheDesktopsProgramAndWordsTheOutcomeByForm) {
    const RunCase cases[] = {
        {"open_sound",
         Desktop::Gnome,
         0,
         {"gnome-control-center", {"sound"}, false, true},
         true,
         "Audio ouvert ✓",
         true},
        // Panels and tools are not waited for: how they end later says nothing.
        {"open_sound",
         Desktop::Kde,
         1,
         {"systemsettings", {"kcm_pulseaudio"}, false, true},
         true,
         "Audio ouvert ✓",
         true},
        {"open_taskmgr",
         Desktop::Gnome,
         0,
         {"gnome-system-monitor", {"--show-processes-tab"}, false, true},
         true,
         "Moniteur système lancé ✓",
         true},
        {"flush_dns", Desktop::Other, 0, {"resolvectl", {"flush-caches"}}, true, "Cache DNS vidé ✓", false},
        {"recycle_clean", Desktop::Gnome, 2, {"gio", {"trash", "--empty"}}, false, "Commande échouée : gio", false},
        {"power_high",
         Desktop::Kde,
         0,
         {"powerprofilesctl", {"set", "performance"}},
         true,
         "Profil d'énergie Performance appliqué ✓",
         false},
    };
    for (const RunCase& c : cases) {
        ScriptedRunner runner;
        runner.will_exit(c.exit_code);
        const auto result = run_linux_optimization(runner, c.action, c.desktop, LinuxPlaces{});
        // The whole list is compared, so a second start would fail as well as a wrong argument.
        EXPECT_EQ(runner.requests, std::vector<RunnerRequest>{c.request}) << c.action;
        ASSERT_EQ(result.ok(), c.ok) << c.action;
        if (c.ok) {
            EXPECT_EQ(result.value().message, c.text);
            EXPECT_EQ(result.value().opened, c.opened);
        } else {
            EXPECT_EQ(result.error(), c.text);
        }
    }
}

// Tells two refusals apart. A name that matches no action, here by one capital letter, is echoed
// back; a known action without a command for this desktop gets a fixed text. The three calls share
// one runner, so the last check covers them together.
TEST(LinuxActions, UnknownAndUnavailableNamesStartNothing) {
    ScriptedRunner runner;
    EXPECT_EQ(run_linux_optimization(runner, "Flush_dns", Desktop::Gnome, LinuxPlaces{}).error(),
              "Action inconnue: Flush_dns");
    EXPECT_EQ(run_linux_optimization(runner, "open_dxdiag", Desktop::Gnome, LinuxPlaces{}).error(),
              "Indisponible sur ce système.");
    EXPECT_EQ(run_linux_optimization(runner, "open_sound", Desktop::Other, LinuxPlaces{}).error(),
              "Indisponible sur ce système.");
    EXPECT_TRUE(runner.requests.empty());
}

TEST(LinuxActions, StartFailureGivesTheSystemText) {
    // One command that is waited for and one tool that is not: a failed start must be reported for
    // both, even though the tool's later end is ignored.
    for (const char* action : {"flush_dns", "open_taskmgr"}) {
        ScriptedRunner runner;
        runner.will_fail_to_start(2, "No such file or directory");
        EXPECT_EQ(run_linux_optimization(runner, action, Desktop::Gnome, LinuxPlaces{}).error(),
                  "No such file or directory (os error 2)")
            << action;
    }
}

// With starts false nothing is scripted, and the runner then fails to start by itself with error
// 2; exit_code and output play no part.
struct GameModeCase {
    const char* label;
    bool starts;
    std::uint32_t exit_code;
    const char* output;
    bool ok;
    const char* text;
};

// The exit code is judged before the output: "refused" has no output, yet gives the failed command
// text and not the unreadable one. "gamemode is inactive" contains the word "active", so a plain
// search for that word would take the second case for the first.
TEST(LinuxActions, GameModeStatusReadsGamemodedAndSaysItInFrench) {
    const GameModeCase cases[] = {
        {"active", true, 0, "gamemode is active\n", true, "GameMode — actif, un jeu y est inscrit ✓"},
        {"inactive", true, 0, "gamemode is inactive\n", true, "GameMode — inactif, aucun jeu inscrit"},
        {"refused", true, 1, "", false, "Commande échouée : gamemoded"},
        {"unreadable", true, 0, "??\n", false, "Réponse de GameMode illisible."},
        {"missing", false, 0, "", false, "No such file or directory (os error 2)"},
    };
    for (const GameModeCase& c : cases) {
        ScriptedRunner runner;
        if (c.starts) runner.will_exit(c.exit_code, c.output);
        const auto result = run_linux_optimization(runner, "game_mode", Desktop::Other, LinuxPlaces{});
        EXPECT_EQ(runner.requests, (std::vector<RunnerRequest>{{"gamemoded", {"-s"}, true}})) << c.label;
        EXPECT_EQ(runner.deadlines, std::vector<CaptureDeadline>{kQueryDeadline}) << c.label;
        ASSERT_EQ(result.ok(), c.ok) << c.label;
        EXPECT_EQ(c.ok ? result.value().message : result.error(), c.text) << c.label;
        if (c.ok) {
            EXPECT_FALSE(result.value().opened) << c.label;
        }
    }
}

struct SweepCase {
    const char* action;
    Result<std::uint64_t> answer;
    const char* root;  // the folder asked for
    std::chrono::seconds min_age;
    bool ok;
    const char* text;
};

// temp_clean passes an age of 24 hours and shader_cache_clean one of zero, each with its own
// folder. The failure text of the sweep comes back unchanged, without a prefix.
TEST(LinuxActions, CleaningSweepsItsOwnFolderAndCountsWhatWent) {
    const SweepCase cases[] = {
        {"temp_clean", std::uint64_t{3}, "/run/tmp", std::chrono::hours{24}, true,
         "Fichiers temporaires nettoyés — 3 fichiers supprimés ✓"},
        {"temp_clean", std::uint64_t{0}, "/run/tmp", std::chrono::hours{24}, true,
         "Fichiers temporaires nettoyés — 0 fichier supprimé ✓"},
        {"shader_cache_clean", std::uint64_t{1}, "/home/me/shadercache", std::chrono::seconds{0}, true,
         "Caches de shaders vidés — 1 fichier supprimé ✓"},
        {"shader_cache_clean", failure(std::string("/home/me/shadercache : Permission denied")), "/home/me/shadercache",
         std::chrono::seconds{0}, false, "/home/me/shadercache : Permission denied"},
    };
    for (const SweepCase& c : cases) {
        std::vector<std::pair<std::string, std::chrono::seconds>> asked;
        const LinuxPlaces places{"/run/tmp", "/home/me/shadercache", "/nowhere",
                                 [&](const std::string& root, std::chrono::seconds min_age) {
                                     asked.emplace_back(root, min_age);
                                     return c.answer;
                                 }};
        ScriptedRunner runner;
        const auto result = run_linux_optimization(runner, c.action, Desktop::Gnome, places);
        EXPECT_TRUE(runner.requests.empty()) << c.action;
        EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::chrono::seconds>>{{c.root, c.min_age}})) << c.action;
        ASSERT_EQ(result.ok(), c.ok) << c.action;
        EXPECT_EQ(c.ok ? result.value().message : result.error(), c.text) << c.action;
    }
}

// French uses the singular for 0 as well as 1, so the plural begins at 2. The largest 64-bit value
// guards against a signed conversion, which would print -1.
TEST(LinuxActions, RemovedFilesAreCountedInFrench) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 fichier supprimé ✓"},
        {1, "1 fichier supprimé ✓"},
        {2, "2 fichiers supprimés ✓"},
        {18446744073709551615ULL, "18446744073709551615 fichiers supprimés ✓"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(removed_files_text(count), text);
}

}  // namespace
}  // namespace nerova
