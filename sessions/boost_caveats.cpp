/*
 * Finds the conditions under which the boost cannot help or may hurt, and words them in French for
 * the user. scheduler_tools_among picks the priority-setting tools out of a list of process names,
 * in the form BoostSituation holds them. boost_caveats then turns each condition that is set into
 * its own sentence. Nothing is kept between calls except one constant list of tool names.
 */
#include "sessions/boost_caveats.h"

#include <algorithm>

namespace nerova {
namespace {

// power-profiles-daemon's reasons, in the user's words.
std::string degraded_reason(std::string_view reason) {
    if (reason == "lap-detected") return "l’ordinateur est posé sur les genoux";
    if (reason == "high-operating-temperature") return "le processeur est trop chaud";
    // A reason with no wording here is shown as it came, so the caveat still names a cause.
    return std::string(reason);
}

}  // namespace

const std::vector<std::string_view>& scheduler_tool_names() {
    // The views point at string literals and the list is static, so the returned reference stays
    // valid until the program ends.
    static const std::vector<std::string_view> names = {"ananicy-cpp", "ananicy", "system76-scheduler", "tuned-ppd",
                                                        "tuned"};
    return names;
}

std::vector<std::string> scheduler_tools_among(const std::vector<std::string>& process_names) {
    std::vector<std::string> found;
    // Looping over the tools, not the processes, gives the list's order and no repeats: two
    // "tuned" processes yield one entry.
    for (std::string_view tool : scheduler_tool_names())
        if (std::find(process_names.begin(), process_names.end(), tool) != process_names.end())
            found.emplace_back(tool);
    return found;
}

std::vector<std::string> boost_caveats(const BoostSituation& situation) {
    std::vector<std::string> caveats;
    if (situation.game_in_gamemode_already)
        caveats.emplace_back("GameMode s’occupe déjà de ce jeu (gamemoderun) : le boost n’y ajoute rien.");
    for (const auto& tool : situation.scheduler_tools)
        caveats.push_back(tool + " règle déjà les priorités : il peut défaire celle du boost.");
    if (!situation.performance_degraded.empty())
        caveats.push_back(
            "Le mode performance est bridé par le système : " + degraded_reason(situation.performance_degraded) + ".");
    if (situation.laptop_with_integrated_graphics_only)
        caveats.emplace_back(
            "Portable à graphique intégré : le profil performance peut coûter des images, le processeur prenant "
            "l’énergie du graphique.");
    if (situation.priority_refused) caveats.emplace_back("Priorité inchangée : le jeu refuse la modification.");
    if (situation.never_waited)
        caveats.emplace_back("Le jeu n’a jamais attendu le processeur : le boost ne change rien ici.");
    return caveats;
}

}  // namespace nerova
