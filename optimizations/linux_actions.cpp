/*
 * Turns an action's name into work on a Linux desktop, driven by one table of rows. A row is found
 * by name, then its form decides the path: a builtin is done by the host through the given places
 * or runner, and the others have their command line chosen for the desktop and split into a
 * program and arguments. A command is waited for and judged by its exit code, while a panel or
 * tool is only started. The list of supported names resolves programs through the same functions
 * as the run, so both agree on what a desktop offers.
 */
#include "optimizations/linux_actions.h"

#include "optimizations/network_link.h"

// The rows come from ui/src/features/lab/actionTable.json, generated at
// configure time (cmake/action_table.cmake).
#include "linux_action_table.h"

namespace nerova {
namespace {

using enum LinuxActionForm;

// The GNOME panels are those of gnome-control-center 43, the KDE modules
// those of systemsettings 5.27.
const std::vector<LinuxAction> kLinuxActions(kLinuxActionTable.begin(), kLinuxActionTable.end());

// Cuts at single blanks with no quoting, so an argument of a table row cannot itself hold a blank.
// "a b" gives two words, "a  b" with two blanks gives an empty word between them, and a trailing
// blank adds nothing.
std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        words.emplace_back(line.substr(0, blank));
        // After the last word there is no blank left: npos + 1 wraps to 0, so going on would
        // remove nothing and loop for ever.
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

// A panel or tool stays open as long as the user likes: it is started
// detached and the call answers as soon as it started.
Result<ActionResult> open_detached(HiddenCommandRunner& runner, const std::string& program,
                                   const std::vector<std::string>& args, const LinuxAction& action) {
    const auto started = runner.start_detached(program, args);
    if (!started.ok()) return failure(start_error_text(started.error()));
    const std::string label(action.text);
    return ActionResult{label + (action.form == Opened ? " ouvert ✓" : " lancé ✓"), true};
}

// Keeps two failures apart: a program that never started is explained by its start error, one that
// ran and returned non-zero is named in the message.
Result<ActionResult> command_outcome(const Result<std::uint32_t, StartFailure>& run, const LinuxAction& action,
                                     const std::string& program) {
    if (!run.ok()) return failure(start_error_text(run.error()));
    if (run.value() != 0) return failure("Commande échouée : " + program);
    return ActionResult{std::string(action.text), false};
}

// `gamemoded -s` reads GameMode's state over D-Bus and prints one line.
constexpr std::string_view kGameModeProgram = "gamemoded";

// Needs both a zero exit code and a line gamemode_status_text understands; output it cannot read
// is a failure, not a guess at inactive.
Result<ActionResult> gamemode_status(HiddenCommandRunner& runner, const LinuxAction& action) {
    const auto answer = runner.capture_hidden(std::string(kGameModeProgram), {"-s"}, kQueryDeadline);
    if (!answer.ok()) return failure(start_error_text(answer.error()));
    if (answer.value().exit_code != 0) return failure("Commande échouée : " + std::string(kGameModeProgram));
    const auto status = gamemode_status_text(answer.value().stdout_bytes);
    if (!status) return failure(std::string("Réponse de GameMode illisible."));
    return ActionResult{std::string(action.text) + *status, false};
}

Result<ActionResult> sweep_outcome(const LinuxPlaces& places, const std::string& root, std::chrono::seconds min_age,
                                   const LinuxAction& action) {
    // Calling an empty std::function would throw, so places without a sweep answer as an
    // unavailable action.
    if (!places.sweep) return failure(std::string("Indisponible sur ce système."));
    const auto removed = places.sweep(root, min_age);
    if (!removed.ok()) return failure(removed.error());
    return ActionResult{std::string(action.text) + removed_files_text(removed.value()), false};
}

// Here `any` is the name of the work, not a command line. The network link is the fallthrough for
// whatever the three comparisons do not match, so a new builtin needs its own branch above it.
Result<ActionResult> run_builtin(HiddenCommandRunner& runner, const LinuxAction& action, const LinuxPlaces& places) {
    if (action.any == "gamemode_status") return gamemode_status(runner, action);
    if (action.any == "temp_sweep") return sweep_outcome(places, places.temp_dir, kTempMinAge, action);
    // A game rebuilds its shaders at its next start: every one of the
    // user's files goes, whatever its age.
    if (action.any == "shader_sweep")
        return sweep_outcome(places, places.shader_cache, std::chrono::seconds{0}, action);
    const auto link = first_link_up(places.net_class);
    if (!link.ok()) return failure(link.error());
    return ActionResult{std::string(action.text) + link.value(), false};
}

}  // namespace

// French keeps the singular for zero as well as one: 0 gives "0 fichier supprimé ✓", 2 gives "2
// fichiers supprimés ✓".
std::string removed_files_text(std::uint64_t count) {
    const char* plural = count > 1 ? "s" : "";
    return std::to_string(count) + " fichier" + plural + " supprimé" + plural + " ✓";
}

std::optional<std::string> gamemode_status_text(std::string_view output) {
    // "inactive" holds "active": the longer word first.
    if (output.find("is inactive") != std::string_view::npos) return std::string("inactif, aucun jeu inscrit");
    if (output.find("is active") != std::string_view::npos) return std::string("actif, un jeu y est inscrit ✓");
    return std::nullopt;
}

const std::vector<LinuxAction>& linux_actions() { return kLinuxActions; }

// The pointer leads into the constant table, so it stays valid while the program runs and the
// caller must not free it. Null means the name is unknown.
const LinuxAction* find_linux_action(std::string_view name) {
    for (const LinuxAction& action : kLinuxActions) {
        if (action.name == name) return &action;
    }
    return nullptr;
}

// The shared line wins over the desktop's own, which is looked at only when `any` is empty.
// Another desktop than GNOME or KDE therefore gets shared lines only.
std::optional<std::vector<std::string>> linux_action_command(const LinuxAction& action, Desktop desktop) {
    if (action.form == Builtin) return std::nullopt;
    std::string_view line = action.any;
    if (line.empty() && desktop == Desktop::Gnome) line = action.gnome;
    if (line.empty() && desktop == Desktop::Kde) line = action.kde;
    if (line.empty()) return std::nullopt;
    return split_words(line);
}

std::optional<std::string> linux_action_program(const LinuxAction& action, Desktop desktop) {
    // An empty string differs from nothing here: it says the action works without a program, while
    // nothing says it has no meaning on this desktop.
    if (action.form == Builtin) return std::string(action.any == "gamemode_status" ? kGameModeProgram : "");
    auto command = linux_action_command(action, desktop);
    if (!command) return std::nullopt;
    // A command is made from a non-empty line, which split_words turns into at least one word, so
    // front() exists.
    return command->front();
}

std::vector<std::string> supported_linux_actions(Desktop desktop,
                                                 const std::function<bool(const std::string&)>& installed) {
    std::vector<std::string> names;
    for (const LinuxAction& action : kLinuxActions) {
        const auto program = linux_action_program(action, desktop);
        // The empty name is tested first, so `installed` is not asked about a builtin that needs
        // no program.
        if (program && (program->empty() || installed(*program))) names.emplace_back(action.name);
    }
    return names;
}

Result<ActionResult> run_linux_optimization(HiddenCommandRunner& runner, const std::string& name, Desktop desktop,
                                            const LinuxPlaces& places) {
    const LinuxAction* action = find_linux_action(name);
    if (action == nullptr) return failure("Action inconnue: " + name);
    if (action->form == Builtin) return run_builtin(runner, *action, places);
    auto command = linux_action_command(*action, desktop);
    if (!command) return failure(std::string("Indisponible sur ce système."));
    // Copied before the erase, which moves the arguments down over the first word; what remains in
    // the vector is the arguments alone.
    const std::string program = command->front();
    command->erase(command->begin());
    if (action->form != Command) return open_detached(runner, program, *command, *action);
    return command_outcome(runner.run_hidden(program, *command), *action, program);
}

}  // namespace nerova
