#include "actions/linux_actions.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/optimization_catalogue.h"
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
                                          "sweeper",
                                          "nautilus",
                                          "dolphin",
                                          "resolvectl",
                                          "powerprofilesctl",
                                          "gio"};

TEST(LinuxActions, EveryActionNameHasOneRowInTheCatalogueOrder) {
    std::vector<std::string> catalogue;
    for (const auto& action : optimization_actions()) catalogue.push_back(action.name);
    std::vector<std::string> rows;
    for (const auto& action : linux_actions()) rows.emplace_back(action.name);
    EXPECT_EQ(rows, catalogue);
}

TEST(LinuxActions, EveryMappedCommandStartsAnExistingProgramAndAvailableRowsHaveTheirText) {
    for (const auto& action : linux_actions()) {
        for (const Desktop desktop : {Desktop::Gnome, Desktop::Kde, Desktop::Other}) {
            const auto command = linux_action_command(action, desktop, "/tmp");
            if (!command) continue;
            EXPECT_TRUE(kRealPrograms.contains(command->front())) << action.name << ": " << command->front();
            EXPECT_FALSE(action.text.empty()) << action.name;
        }
    }
}

TEST(LinuxActions, DesktopComesFromTheColonSeparatedList) {
    const std::pair<const char*, Desktop> cases[] = {
        {"GNOME", Desktop::Gnome}, {"ubuntu:GNOME", Desktop::Gnome}, {"gnome", Desktop::Gnome},
        {"KDE", Desktop::Kde},     {"X-Generic:KDE", Desktop::Kde},  {"XFCE", Desktop::Other},
        {"", Desktop::Other},      {"GNOMEISH", Desktop::Other},     {"GNOME-Flashback:GNOME", Desktop::Gnome},
    };
    for (const auto& [value, desktop] : cases) EXPECT_EQ(desktop_from(value), desktop) << value;
}

TEST(LinuxActions, SupportCountsOnlyWhatTheDesktopOffersAndIsInstalled) {
    const auto everything = [](const std::string&) { return true; };
    const auto gnome = supported_linux_actions(Desktop::Gnome, everything);
    const auto kde = supported_linux_actions(Desktop::Kde, everything);
    const auto other = supported_linux_actions(Desktop::Other, everything);
    EXPECT_THAT(gnome, ::testing::Contains("open_sound"));
    EXPECT_THAT(kde, ::testing::Contains("open_startup"));
    EXPECT_THAT(gnome, ::testing::Not(::testing::Contains("open_startup")));
    EXPECT_EQ(other, (std::vector<std::string>{"power_high", "power_balanced", "recycle_clean", "flush_dns"}));
    EXPECT_THAT(gnome, ::testing::Not(::testing::Contains("open_dxdiag")));

    const auto only_gio = [](const std::string& program) { return program == "gio"; };
    EXPECT_EQ(supported_linux_actions(Desktop::Gnome, only_gio), std::vector<std::string>{"recycle_clean"});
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
        {"temp_clean",
         Desktop::Kde,
         0,
         {"dolphin", {"/var/tmp/me"}, false, true},
         true,
         "Dossier des fichiers temporaires ouvert ✓",
         true},
    };
    for (const RunCase& c : cases) {
        ScriptedRunner runner;
        runner.will_exit(c.exit_code);
        const auto result = run_linux_optimization(runner, c.action, c.desktop, "/var/tmp/me");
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

TEST(LinuxActions, UnknownAndUnavailableNamesStartNothing) {
    ScriptedRunner runner;
    EXPECT_EQ(run_linux_optimization(runner, "Flush_dns", Desktop::Gnome, "/tmp").error(),
              "Action inconnue: Flush_dns");
    EXPECT_EQ(run_linux_optimization(runner, "open_dxdiag", Desktop::Gnome, "/tmp").error(),
              "Indisponible sur ce système.");
    EXPECT_EQ(run_linux_optimization(runner, "open_sound", Desktop::Other, "/tmp").error(),
              "Indisponible sur ce système.");
    EXPECT_TRUE(runner.requests.empty());
}

TEST(LinuxActions, StartFailureGivesTheSystemText) {
    for (const char* action : {"flush_dns", "open_taskmgr"}) {
        ScriptedRunner runner;
        runner.will_fail_to_start(2, "No such file or directory");
        EXPECT_EQ(run_linux_optimization(runner, action, Desktop::Gnome, "/tmp").error(),
                  "No such file or directory (os error 2)")
            << action;
    }
}

}  // namespace
}  // namespace nerova
