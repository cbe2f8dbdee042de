/*
 * Connects the profile and optimization commands to a Linux desktop. The two profile commands
 * share one DesktopBoost, so a restore undoes what an earlier apply took. The two action commands
 * keep no state of their own: each call reads the desktop's name again, and run_optimization
 * starts programs through the runner passed in.
 */
#include <glib.h>

#include <cstdlib>

#include "actions/action_commands.h"
#include "actions/boost_services.h"
#include "actions/linux_actions.h"
#include "monitoring/known_games.h"

namespace nerova {
namespace {

Json sentence_answer(const std::string& sentence) { return sentence; }

// The processes are listed again at each call, so a game started since the previous boost can be
// found.
std::vector<std::uint32_t> running_game_ids(const std::string& process_name) {
    const auto reader = make_system_metrics_reader();
    return game_process_ids(reader->processes(), process_name);
}

// One boost for the whole program: its hold lives as long as the process.
DesktopBoost& desktop_boost() {
    // Built on the first call, and only once even if several threads arrive together.
    static DesktopBoost boost(linux_boost_services(running_game_ids));
    return boost;
}

Desktop current_desktop() {
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    return desktop_from(value != nullptr ? value : "");
}

// GLib returns an allocated path or null, and g_free accepts both.
bool installed(const std::string& program) {
    gchar* found = g_find_program_in_path(program.c_str());
    g_free(found);
    return found != nullptr;
}

}  // namespace

// The run_optimization handler keeps a reference to runner, which must therefore outlive the
// table.
void register_linux_action_commands(CommandTable& table, HiddenCommandRunner& runner) {
    table.add(
        "apply_game_profile", {{"processName", ArgType::String}, {"safeMode", ArgType::Boolean}},
        [](const DecodedArgs& args) {
            return desktop_boost().apply(args.string("processName"), args.boolean("safeMode")).map(sentence_answer);
        });
    table.add("restore_windows_profile", {},
              [](const DecodedArgs&) { return desktop_boost().restore().map(sentence_answer); });
    table.add("run_optimization", {{"action", ArgType::String}}, [&runner](const DecodedArgs& args) {
        return run_linux_optimization(runner, args.string("action"), current_desktop(), g_get_tmp_dir())
            .map([](const ActionResult& result) { return to_json(result); });
    });
    table.add("action_support", {}, [](const DecodedArgs&) -> Result<Json> {
        return Json(supported_linux_actions(current_desktop(), installed));
    });
}

}  // namespace nerova
