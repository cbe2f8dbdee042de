#pragma once
// What each optimization action means on a Linux desktop: a settings panel of
// the running desktop, one of its tools, or a command; or nothing, when no
// sensible meaning exists. One table, read by run_optimization and by
// action_support alike.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action_result.h"
#include "base/hidden_command_runner.h"

namespace nerova {

enum class Desktop { Gnome, Kde, Other };

// From XDG_CURRENT_DESKTOP (a colon-separated list, e.g. "ubuntu:GNOME").
Desktop desktop_from(std::string_view current_desktop);

// How a success and a failure read: "<label> ouvert ✓" / "Impossible
// d'ouvrir <label>.", "<label> lancé ✓" / "<label> n'a pas pu être lancé.",
// or the command's own message / "Commande échouée : <program>".
enum class LinuxActionForm { Opened, Launched, Command };

struct LinuxAction {
    std::string_view name;
    LinuxActionForm form;
    std::string_view text;  // label, or a command's success message
    // Command lines, words separated by one blank; "{tmp}" stands for the
    // temporary folder. `any` serves every desktop; otherwise the desktop's
    // own. Empty: none.
    std::string_view any;
    std::string_view gnome;
    std::string_view kde;
};

// Every one of the 40 action names, in the catalogue's order.
const std::vector<LinuxAction>& linux_actions();
const LinuxAction* find_linux_action(std::string_view name);

// The program and its arguments on `desktop`, or nothing.
std::optional<std::vector<std::string>> linux_action_command(const LinuxAction& action, Desktop desktop,
                                                             const std::string& temp_dir);

// The names this system offers: a command line for its desktop whose
// program `installed` finds.
std::vector<std::string> supported_linux_actions(Desktop desktop,
                                                 const std::function<bool(const std::string&)>& installed);

// "Action inconnue: <name>" for a name outside the table,
// "Indisponible sur ce système." for one without a meaning here.
Result<ActionResult> run_linux_optimization(HiddenCommandRunner& runner, const std::string& name, Desktop desktop,
                                            const std::string& temp_dir);

}  // namespace nerova
