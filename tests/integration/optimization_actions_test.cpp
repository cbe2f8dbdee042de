/*
 * Runs the catalogue of optimization actions through WindowsActionRunner against fake Windows
 * programs, and checks both what was started and what the user is told. One table, kActions, feeds
 * three parameterized tests: success, non-zero exit and missing program. The fake's answer has to
 * be set before the run, because the program is started inside it. Separate tests cover unknown
 * action names and the way script output is cleaned before it goes into a message.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../unit/printable_label.h"
#include "base/hidden_command_runner.h"
#include "fake_windows.h"
#include "optimizations/windows_action_runner.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;
using testing_support::RecordedCall;

// One catalogue entry: the action name, the exact call it must start, and the texts expected from
// it. The builders below fill the fields by position, so their order matters.
struct ActionRow {
    std::string action;
    // Compared whole, program and arguments, so a changed quote or space in a script fails the
    // test.
    RecordedCall started;
    std::string printed;  // what the fake prints (scripts that capture it)
    std::string message;
    // True for actions that open a window (pages and tools), false for commands and scripts that
    // do their work and end.
    bool opened;
    std::string failure;  // the text for a non-zero exit code; empty: left running, its exit code never read
};

// GoogleTest finds this overload through the row's namespace and uses it to print the parameter.
void PrintTo(const ActionRow& row, std::ostream* out) { testing_support::print_label(row.action, out); }

// The printed number is the count before minus the count after, so items that could not be deleted
// are not reported as removed. With 15 entries before and 3 left, it prints 12. Only top-level
// entries count, since neither listing is recursive.
const std::string kTempScript =
    "[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; "
    "$before=(Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Measure-Object).Count; "
    "Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Remove-Item -Force -Recurse "
    "-ErrorAction SilentlyContinue; $after=(Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction "
    "SilentlyContinue | Measure-Object).Count; Write-Output ($before-$after)";
// Exit code 2 stands for "no adapter is up". NetworkDiagWithNoAdapterUpRejects plays that same
// code back.
const std::string kAdapterScript =
    "[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; "
    "$a=Get-NetAdapter | Where-Object Status -eq 'Up' | Select-Object -First 1; "
    "if($a){Write-Output ($a.Name+' - '+$a.LinkSpeed)} else {exit 2}";

// Settings pages open through rundll32, whose exit code is read: a non-zero one gives the
// "Impossible d'ouvrir" text with the same label as the success message.
ActionRow page(std::string action, std::string uri, const std::string& label) {
    return {std::move(action),
            {"rundll32.exe", {"url.dll,FileProtocolHandler", std::move(uri)}},
            "",
            label + " ouvert ✓",
            true,
            "Impossible d'ouvrir " + label + "."};
}

// The empty failure text marks a program that is left running. NonZeroExitRejectsWithTheKindsText
// branches on it and expects success even when the fake exits with 1.
ActionRow tool(std::string action, std::string program, std::vector<std::string> args, const std::string& label) {
    return {std::move(action), {std::move(program), std::move(args)}, "", label + " lancé ✓", true, ""};
}

// The failure text names the program and not the action, so a failed flush_dns reads "Commande
// Windows échouée: ipconfig".
ActionRow command(std::string action, const std::string& program, std::vector<std::string> args, std::string message) {
    return {std::move(action),
            {program, std::move(args)},
            "",
            std::move(message),
            false,
            "Commande Windows échouée: " + program};
}

// The whole script travels as a single argument after -Command. Unlike commands, each script
// brings its own failure text.
ActionRow script(std::string action, std::string text, std::string printed, std::string message, std::string failure) {
    return {std::move(action),
            {"powershell.exe", {"-NoProfile", "-Command", std::move(text)}},
            std::move(printed),
            std::move(message),
            false,
            std::move(failure)};
}

// Action names also become test names, so they must be unique and use only letters, digits and
// underscores. Several actions may share one address: open_apps and open_background_apps start the
// same page with the same label.
const std::vector<ActionRow> kActions = {
    page("open_windows_update", "ms-settings:windowsupdate", "Windows Update"),
    page("open_optional_updates", "ms-settings:windowsupdate-optionalupdates", "Mises à jour facultatives"),
    page("open_apps", "ms-settings:appsfeatures", "Applications installées"),
    page("open_background_apps", "ms-settings:appsfeatures", "Applications installées"),
    page("open_startup", "ms-settings:startupapps", "Applications au démarrage"),
    page("open_gaming", "ms-settings:gaming", "Paramètres Gaming"),
    page("open_captures", "ms-settings:gaming-gamedvr", "Captures Windows"),
    page("open_gamebar", "ms-settings:gaming-gamebar", "Xbox Game Bar"),
    page("open_sound", "ms-settings:sound", "Audio"),
    page("open_display_advanced", "ms-settings:display-advanced", "Affichage avancé"),
    page("open_graphics", "ms-settings:display-advancedgraphics", "Préférences graphiques"),
    page("open_graphics_default", "ms-settings:display-advancedgraphics-default", "Planification GPU"),
    page("open_devices", "ms-settings:bluetooth", "Périphériques"),
    page("open_mouse", "ms-settings:mousetouchpad", "Souris"),
    page("open_network_advanced", "ms-settings:network-advancedsettings", "Paramètres réseau avancés"),
    page("open_adapters", "ms-settings:network-advancedsettings", "Cartes réseau"),
    page("open_network_status", "ms-settings:network-status", "État du réseau"),
    page("open_storage", "ms-settings:storagesense", "Stockage"),
    page("open_storage_sense", "ms-settings:storagepolicies", "Assistant stockage"),
    page("open_accessibility_visual", "ms-settings:easeofaccess-display", "Effets visuels"),
    page("open_focus", "ms-settings:quiethours", "Concentration"),
    page("open_notifications", "ms-settings:notifications", "Notifications"),
    page("open_power_options", "ms-settings:powersleep", "Alimentation"),
    tool("open_taskmgr", "taskmgr.exe", {}, "Gestionnaire des tâches"),
    tool("open_resmon", "resmon.exe", {}, "Moniteur de ressources"),
    tool("open_perfmon", "perfmon.exe", {}, "Moniteur de performances"),
    tool("open_msinfo", "msinfo32.exe", {}, "Informations système"),
    tool("open_dxdiag", "dxdiag.exe", {}, "Diagnostic DirectX"),
    tool("open_services", "mmc.exe", {"services.msc"}, "Services Windows"),
    tool("open_device_manager", "mmc.exe", {"devmgmt.msc"}, "Gestionnaire de périphériques"),
    tool("open_drive_optimize", "dfrgui.exe", {}, "Optimiser les lecteurs"),
    tool("disk_cleanup", "cleanmgr.exe", {}, "Nettoyage de disque"),
    tool("open_visual_fx", "SystemPropertiesPerformance.exe", {}, "Options de performances"),
    command(
        "game_mode", "reg",
        {"add", "HKCU\\Software\\Microsoft\\GameBar", "/v", "AllowAutoGameMode", "/t", "REG_DWORD", "/d", "1", "/f"},
        "Mode Jeu Windows activé ✓"),
    command("flush_dns", "ipconfig", {"/flushdns"}, "Cache DNS vidé ✓"),
    command("power_high", "powercfg", {"/setactive", "SCHEME_MIN"}, "Plan Hautes performances appliqué ✓"),
    command("power_balanced", "powercfg", {"/setactive", "SCHEME_BALANCED"}, "Plan Équilibré restauré ✓"),
    script("recycle_clean", "Clear-RecycleBin -Force -ErrorAction SilentlyContinue", "", "Corbeille vidée ✓",
           "Impossible de vider la corbeille."),
    script("temp_clean", kTempScript, " 12\r\n", "Fichiers temporaires nettoyés — 12 élément(s) supprimé(s) ✓",
           "Nettoyage TEMP impossible."),
    script("network_diag", kAdapterScript, "Ethernet - 1 Gbps\r\n", "Réseau OK — Ethernet - 1 Gbps",
           "Aucune carte réseau active détectée."),
};

class OptimizationActionTest : public FakeWindowsTest, public testing::WithParamInterface<ActionRow> {};

// The success path for each row: exit code 0, the row's output, then message, opened flag and
// recorded call.
TEST_P(OptimizationActionTest, StartsItsProgramAndAnswersItsMessage) {
    const ActionRow& row = GetParam();
    answer(row.started.program, 0, row.printed);
    const Result<ActionResult> outcome = WindowsActionRunner(system_runner()).run(row.action);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    const ActionResult& result = outcome.value();
    EXPECT_EQ(result.message, row.message);
    EXPECT_EQ(result.opened, row.opened);
    // The full list is compared, so a second program started by the same action would fail here as
    // well.
    EXPECT_EQ(calls_once(1), std::vector<RecordedCall>{row.started});
}

TEST_P(OptimizationActionTest, NonZeroExitRejectsWithTheKindsText) {
    const ActionRow& row = GetParam();
    // The fake prints its usual output even though it fails, which shows that the exit code
    // decides and not the presence of output.
    answer(row.started.program, 1, row.printed);
    const Result<ActionResult> outcome = WindowsActionRunner(system_runner()).run(row.action);
    // Tools are not waited for, so their exit code cannot turn the answer into a failure.
    if (row.failure.empty()) {
        EXPECT_TRUE(outcome.ok());
        (void)calls_once(1);  // gone before the test's folder goes
        return;
    }
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), row.failure);
}

// A program that cannot be started is a failure for tools too, because the start itself is checked
// even where the exit code is not. The text is the system's for error 2 and not the row's own
// failure text.
TEST_P(OptimizationActionTest, MissingProgramRejectsWithTheSystemText) {
    only_programs({});
    const Result<ActionResult> outcome = WindowsActionRunner(system_runner()).run(GetParam().action);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), "No such file or directory (os error 2)");
}

// The generator replaces the default numeric suffix with the action name, so a failing row can be
// recognised and filtered by name.
INSTANTIATE_TEST_SUITE_P(Catalogue, OptimizationActionTest, testing::ValuesIn(kActions),
                         [](const testing::TestParamInfo<ActionRow>& param_info) { return param_info.param.action; });

class OptimizationEdgeTest : public FakeWindowsTest {};

// Names are matched exactly: no case folding, no trimming of spaces and no prefix match. The error
// repeats the name as received, and the empty call list proves that nothing was started on the
// way.
TEST_F(OptimizationEdgeTest, UnknownNamesStartNothing) {
    for (const std::string name : {"FLUSH_DNS", " flush_dns", "flush_dns ", "", "open_", "rm -rf /"}) {
        const Result<ActionResult> outcome = WindowsActionRunner(system_runner()).run(name);
        ASSERT_FALSE(outcome.ok()) << name;
        EXPECT_EQ(outcome.error(), "Action inconnue: " + name);
    }
    EXPECT_TRUE(calls().empty());
}

// One piece of raw script output and the message it must become. The label doubles as the test's
// name.
struct ScriptOutputCase {
    const char* label;
    std::string action;
    std::string printed;
    std::string message;
};

void PrintTo(const ScriptOutputCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class ScriptOutputTest : public FakeWindowsTest, public testing::WithParamInterface<ScriptOutputCase> {};

// The exit code is 0 in every case, so text on standard error alone neither fails the action nor
// shows up in its message.
TEST_P(ScriptOutputTest, OutputIsTrimmedAndInsertedAsText) {
    const ScriptOutputCase& c = GetParam();
    // Standard error never reaches the message.
    answer("powershell.exe", 0, c.printed, "Remove-Item : accès refusé\n");
    const Result<ActionResult> outcome = WindowsActionRunner(system_runner()).run(c.action);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_EQ(outcome.value().message, c.message);
}

// A negative count is shown as 0, as when files appear during the cleanup: -3 becomes 0. Output
// that is no number, such as a lone minus or nothing, is inserted as it is, which leaves two
// spaces in the empty case. Trimming also removes the no-break space (C2 A0). The lone byte E9 is
// not valid UTF-8 and becomes U+FFFD (EF BF BD).
INSTANTIATE_TEST_SUITE_P(
    Outputs, ScriptOutputTest,
    testing::Values(ScriptOutputCase{"temp_empty_folder", "temp_clean", "0\r\n",
                                     "Fichiers temporaires nettoyés — 0 élément(s) supprimé(s) ✓"},
                    ScriptOutputCase{"temp_negative_count", "temp_clean", "-3\n",
                                     "Fichiers temporaires nettoyés — 0 élément(s) supprimé(s) ✓"},
                    ScriptOutputCase{"temp_lone_minus", "temp_clean", "-\n",
                                     "Fichiers temporaires nettoyés — - élément(s) supprimé(s) ✓"},
                    ScriptOutputCase{"temp_nothing_printed", "temp_clean", "",
                                     "Fichiers temporaires nettoyés —  élément(s) supprimé(s) ✓"},
                    ScriptOutputCase{"network_wide_blanks", "network_diag", "\xC2\xA0Wi-Fi 2 - 866.7 Mbps\r\n\r\n",
                                     "Réseau OK — Wi-Fi 2 - 866.7 Mbps"},
                    ScriptOutputCase{"network_legacy_code_page", "network_diag", "R\xE9seau - 1 Gbps\r\n",
                                     "Réseau OK — R\xEF\xBF\xBDseau - 1 Gbps"}),
    [](const testing::TestParamInfo<ScriptOutputCase>& param_info) { return std::string(param_info.param.label); });

// Exit code 2 is the script's own signal. The catalogue test gets the same text with code 1, so
// the two codes are not told apart.
TEST_F(OptimizationEdgeTest, NetworkDiagWithNoAdapterUpRejects) {
    answer("powershell.exe", 2);
    const Result<ActionResult> outcome = WindowsActionRunner(system_runner()).run("network_diag");
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), "Aucune carte réseau active détectée.");
}

}  // namespace
}  // namespace nerova
