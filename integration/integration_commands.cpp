/*
 * Binds four commands to the login entry, the link opener and the picker. The handlers hold
 * references and use the objects only when a command runs, so registering reads nothing from the
 * system.
 */
#include "integration/integration_commands.h"

namespace nerova {

void register_integration_commands(CommandTable& table, LoginEntry& login_entry, LinkOpener& links,
                                   GamePicker& picker) {
    table.add("set_start_with_windows", {{"enabled", ArgType::Boolean}},
              [&login_entry](const DecodedArgs& args) { return login_entry.set(args.boolean("enabled")); });
    table.add("get_start_with_windows", {}, [&login_entry](const DecodedArgs&) {
        return login_entry.enabled().map([](bool enabled) { return Json(enabled); });
    });
    table.add("open_external_url", {{"url", ArgType::String}},
              [&links](const DecodedArgs& args) { return links.open(args.string("url")); });
    table.add("pick_game_exe", {}, [&picker](const DecodedArgs&) {
        // A cancelled dialog is answered with JSON null, an ordinary answer rather than a failure.
        return picker.pick().map(
            [](const std::optional<PickedGame>& game) { return game ? picked_game_json(*game) : Json(nullptr); });
    });
}

}  // namespace nerova
