#pragma once
// What each optimization action means on a Linux desktop: a settings panel of
// the running desktop, one of its tools, a command, or work the host does
// itself; or nothing, when no sensible meaning exists (the Lab hides those).
// One table, read by run_optimization and by action_support alike.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hidden_command_runner.h"
#include "monitoring/platform_info.h"
#include "optimizations/action_result.h"

namespace nerova {

// How a success and a failure read: "<label> ouvert ✓" / "Impossible
// d'ouvrir <label>.", "<label> lancé ✓" / "<label> n'a pas pu être lancé.",
// the command's own message / "Commande échouée : <program>", or for the
// host's own work its message's start followed by what was done.
enum class LinuxActionForm { Opened, Launched, Command, Builtin };

struct LinuxAction {
    std::string_view name;
    LinuxActionForm form;
    std::string_view text;  // label, or the success message (or its start)
    // Command lines, words separated by one blank. `any` serves every
    // desktop; otherwise the desktop's own. Empty: none. A builtin's `any`
    // names the work: gamemode_status, temp_sweep, shader_sweep, network_link.
    std::string_view any;
    std::string_view gnome;
    std::string_view kde;
};

// Where the host's own work happens and how files go: the real system
// (linux_action_runner_linux.cpp) or a test's temporary tree.
struct LinuxPlaces {
    std::string temp_dir;
    std::string shader_cache;  // Steam's steamapps/shadercache
    std::string net_class;     // /sys/class/net
    // The user's own regular files under a folder, last changed at least
    // `min_age` ago, removed without following a link; how many went.
    std::function<Result<std::uint64_t>(const std::string& root, std::chrono::seconds min_age)> sweep;
};

// Temporary files younger than this may still be in use.
inline constexpr std::chrono::hours kTempMinAge{24};

// "1 fichier supprimé ✓", "3 fichiers supprimés ✓".
std::string removed_files_text(std::uint64_t count);

// GameMode's answer to `gamemoded -s` in French, or nothing when unreadable.
std::optional<std::string> gamemode_status_text(std::string_view output);

// Every action name of the Linux table, in the catalogue's order (the
// Windows actions and the Linux-only ones).
const std::vector<LinuxAction>& linux_actions();
const LinuxAction* find_linux_action(std::string_view name);

// The program and its arguments on `desktop`, or nothing (a builtin has
// none: see linux_action_program).
std::optional<std::vector<std::string>> linux_action_command(const LinuxAction& action, Desktop desktop);

// The program an action needs on `desktop`: its command's, the one a
// builtin asks, or nothing; empty when it needs none.
std::optional<std::string> linux_action_program(const LinuxAction& action, Desktop desktop);

// The names this system offers: the builtins that need no program, and
// those whose program `installed` finds.
std::vector<std::string> supported_linux_actions(Desktop desktop,
                                                 const std::function<bool(const std::string&)>& installed);

// "Action inconnue: <name>" for a name outside the table,
// "Indisponible sur ce système." for one without a meaning here.
Result<ActionResult> run_linux_optimization(HiddenCommandRunner& runner, const std::string& name, Desktop desktop,
                                            const LinuxPlaces& places);

}  // namespace nerova
