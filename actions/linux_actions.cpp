/*
 * Maps action names to the commands of a Linux desktop and runs them. A constant table gives each
 * action a form, a text and up to three command lines: one for any desktop, one for GNOME and one
 * for KDE. Both the support list and the run go through linux_action_command, so they agree on
 * which command an action has. Commands are waited for and judged by their exit code, while panels
 * and tools are started detached and answered at once.
 */
#include "actions/linux_actions.h"

namespace nerova {
namespace {

using enum LinuxActionForm;

// The GNOME panels are those of gnome-control-center 43, the KDE modules
// those of systemsettings 5.27.
const std::vector<LinuxAction> kLinuxActions{
    {"open_windows_update", Launched, "Mises à jour logicielles", "", "gnome-software --mode=updates",
     "plasma-discover --mode update"},
    {"open_optional_updates", Opened, "", "", "", ""},
    {"open_apps", Opened, "Applications installées", "", "gnome-control-center applications",
     "plasma-discover --mode installed"},
    {"open_background_apps", Opened, "Autorisations des applications", "", "gnome-control-center applications", ""},
    {"open_startup", Opened, "Applications au démarrage", "", "", "systemsettings kcm_autostart"},
    {"open_gaming", Opened, "", "", "", ""},
    {"open_captures", Opened, "", "", "", ""},
    {"open_gamebar", Opened, "", "", "", ""},
    {"open_sound", Opened, "Audio", "", "gnome-control-center sound", "systemsettings kcm_pulseaudio"},
    {"open_display_advanced", Opened, "Affichage", "", "gnome-control-center display", "systemsettings kcm_kscreen"},
    {"open_graphics", Opened, "", "", "", ""},
    {"open_graphics_default", Opened, "", "", "", ""},
    {"open_devices", Opened, "Bluetooth", "", "gnome-control-center bluetooth", "systemsettings kcm_bluetooth"},
    {"open_mouse", Opened, "Souris", "", "gnome-control-center mouse", "systemsettings kcm_mouse"},
    {"open_network_advanced", Opened, "Paramètres réseau", "", "gnome-control-center network",
     "systemsettings kcm_networkmanagement"},
    {"open_adapters", Opened, "Cartes réseau", "", "gnome-control-center network",
     "systemsettings kcm_networkmanagement"},
    {"open_network_status", Opened, "État du réseau", "", "gnome-control-center network",
     "systemsettings kcm_networkmanagement"},
    {"open_storage", Launched, "Analyseur d'espace disque", "", "baobab", "filelight"},
    {"open_storage_sense", Opened, "Historique et corbeille", "", "gnome-control-center usage", ""},
    {"open_accessibility_visual", Opened, "Animations", "", "gnome-control-center universal-access",
     "systemsettings kcm_workspace"},
    {"open_focus", Opened, "Ne pas déranger", "", "gnome-control-center notifications",
     "systemsettings kcm_notifications"},
    {"open_notifications", Opened, "Notifications", "", "gnome-control-center notifications",
     "systemsettings kcm_notifications"},
    {"open_power_options", Opened, "Énergie", "", "gnome-control-center power",
     "systemsettings kcm_powerdevilprofilesconfig"},
    {"open_taskmgr", Launched, "Moniteur système", "", "gnome-system-monitor --show-processes-tab",
     "plasma-systemmonitor"},
    {"open_resmon", Launched, "Moniteur de ressources", "", "gnome-system-monitor --show-resources-tab",
     "plasma-systemmonitor"},
    {"open_perfmon", Launched, "", "", "", ""},
    {"open_msinfo", Launched, "Informations système", "", "gnome-control-center info-overview", "kinfocenter"},
    {"open_dxdiag", Launched, "", "", "", ""},
    {"open_services", Launched, "", "", "", ""},
    {"open_device_manager", Launched, "", "", "", ""},
    {"open_drive_optimize", Launched, "Disques", "", "gnome-disks", ""},
    {"disk_cleanup", Launched, "Nettoyage de disque", "", "gnome-control-center usage", "sweeper"},
    {"open_visual_fx", Opened, "Effets de bureau", "", "", "systemsettings kcm_kwin_effects"},
    // The boost registers games with GameMode itself; there is nothing to switch on.
    {"game_mode", Command, "", "", "", ""},
    {"flush_dns", Command, "Cache DNS vidé ✓", "resolvectl flush-caches", "", ""},
    {"power_high", Command, "Profil d'énergie Performance appliqué ✓", "powerprofilesctl set performance", "", ""},
    {"power_balanced", Command, "Profil d'énergie Équilibré restauré ✓", "powerprofilesctl set balanced", "", ""},
    {"recycle_clean", Command, "Corbeille vidée ✓", "gio trash --empty", "", ""},
    {"temp_clean", Opened, "Dossier des fichiers temporaires", "", "nautilus {tmp}", "dolphin {tmp}"},
    {"network_diag", Command, "", "", "", ""},
};

// Splits on single spaces and knows no quoting, so a table entry cannot hold an argument with a
// blank in it. \"nautilus {tmp}\" with /tmp gives {\"nautilus\", \"/tmp\"}. The directory is put
// in after the split, so a path with spaces stays one argument. Only a whole word {tmp} is
// replaced, and two blanks in a row would produce an empty argument.
std::vector<std::string> split_words(std::string_view line, const std::string& temp_dir) {
    std::vector<std::string> words;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        const std::string_view word = line.substr(0, blank);
        words.emplace_back(word == "{tmp}" ? temp_dir : std::string(word));
        // Without this stop, npos + 1 would wrap to 0 and the same last word would be added
        // forever.
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

// Looks for a whole word in a colon-separated list, ignoring ASCII case in the list only: wanted
// must be given in capitals. \"ubuntu:GNOME\" contains GNOME, but \"X-GNOME\" does not, because
// the lengths differ.
bool has_word(std::string_view list, std::string_view wanted) {
    while (true) {
        const std::size_t colon = list.find(':');
        std::string_view word = list.substr(0, colon);
        // Equal lengths also keep wanted[i] within range in the loop below.
        if (word.size() == wanted.size()) {
            bool same = true;
            for (std::size_t i = 0; i < word.size(); ++i) {
                const char c = (word[i] >= 'a' && word[i] <= 'z') ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
                same = same && c == wanted[i];
            }
            if (same) return true;
        }
        if (colon == std::string_view::npos) return false;
        list.remove_prefix(colon + 1);
    }
}

// A panel or tool stays open as long as the user likes: it is started
// detached and the call answers as soon as it started.
Result<ActionResult> open_detached(HiddenCommandRunner& runner, const std::string& program,
                                   const std::vector<std::string>& args, const LinuxAction& action) {
    // Only a failure to start is seen here; how the program ends later does not change the answer.
    const auto started = runner.start_detached(program, args);
    if (!started.ok()) return failure(start_error_text(started.error()));
    const std::string label(action.text);
    // The form picks the ending: open_sound answers \"Audio ouvert ✓\", open_taskmgr \"Moniteur
    // système lancé ✓\".
    return ActionResult{true, label + (action.form == Opened ? " ouvert ✓" : " lancé ✓"), true};
}

// Separates a program that could not start from one that ran and returned a non-zero code. The
// second failure names the program but not its code or output.
Result<ActionResult> command_outcome(const Result<std::uint32_t, StartFailure>& run, const LinuxAction& action,
                                     const std::string& program) {
    if (!run.ok()) return failure(start_error_text(run.error()));
    if (run.value() != 0) return failure("Commande échouée : " + program);
    return ActionResult{true, std::string(action.text), false};
}

}  // namespace

// GNOME is tested first, so a list naming both desktops counts as GNOME. An empty or unknown value
// gives Other, where only commands meant for any desktop remain available.
Desktop desktop_from(std::string_view current_desktop) {
    if (has_word(current_desktop, "GNOME")) return Desktop::Gnome;
    if (has_word(current_desktop, "KDE")) return Desktop::Kde;
    return Desktop::Other;
}

// The table is a global vector filled during start-up, so the initialisers of globals in other
// source files must not rely on it.
const std::vector<LinuxAction>& linux_actions() { return kLinuxActions; }

// The name must match exactly, including case. The pointer leads into the constant table and stays
// valid while the program runs; null means an unknown name.
const LinuxAction* find_linux_action(std::string_view name) {
    for (const LinuxAction& action : kLinuxActions) {
        if (action.name == name) return &action;
    }
    return nullptr;
}

// The command for any desktop wins over the desktop's own. Nothing is returned when no line fits:
// open_startup has only a KDE command, so it is unavailable on GNOME. A returned list has at least
// one word, which lets callers use front() without a check.
std::optional<std::vector<std::string>> linux_action_command(const LinuxAction& action, Desktop desktop,
                                                             const std::string& temp_dir) {
    std::string_view line = action.any;
    if (line.empty() && desktop == Desktop::Gnome) line = action.gnome;
    if (line.empty() && desktop == Desktop::Kde) line = action.kde;
    if (line.empty()) return std::nullopt;
    return split_words(line, temp_dir);
}

std::vector<std::string> supported_linux_actions(Desktop desktop,
                                                 const std::function<bool(const std::string&)>& installed) {
    std::vector<std::string> names;
    for (const LinuxAction& action : kLinuxActions) {
        // Only the program name is looked at here, so the directory passed in does not affect the
        // result.
        const auto command = linux_action_command(action, desktop, "/tmp");
        if (command && installed(command->front())) names.emplace_back(action.name);
    }
    return names;
}

// An unknown name and an action without a command here fail with different texts. Whether the
// program is installed is not checked first, so a missing one shows up as a start failure. On
// GNOME, open_sound starts gnome-control-center with the argument \"sound\" and does not wait for
// it; flush_dns runs resolvectl and needs exit code 0.
Result<ActionResult> run_linux_optimization(HiddenCommandRunner& runner, const std::string& name, Desktop desktop,
                                            const std::string& temp_dir) {
    const LinuxAction* action = find_linux_action(name);
    if (action == nullptr) return failure("Action inconnue: " + name);
    auto command = linux_action_command(*action, desktop, temp_dir);
    if (!command) return failure(std::string("Indisponible sur ce système."));
    // This must be a copy: the erase below shifts the words, and a reference to front() would no
    // longer name the program.
    const std::string program = command->front();
    command->erase(command->begin());
    if (action->form != Command) return open_detached(runner, program, *command, *action);
    return command_outcome(runner.run_hidden(program, *command), *action, program);
}

}  // namespace nerova
