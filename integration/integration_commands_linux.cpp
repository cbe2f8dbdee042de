/*
 * Registers three commands that call the Linux functions directly instead of going through
 * interface objects. Nothing is looked up at registration: the executable path and the environment
 * are read each time the switch is set.
 */
#include <cstdlib>

#include "build_settings.h"
#include "integration/autostart_entry.h"
#include "integration/external_link.h"
#include "integration/game_picker.h"
#include "integration/integration_commands.h"
#include "integration/own_executable.h"

namespace nerova {

void register_linux_integration_commands(CommandTable& table, ChooseFile choose_file) {
    table.add("set_start_with_windows", {{"enabled", ArgType::Boolean}}, [](const DecodedArgs& args) -> Result<void> {
        const auto executable = own_executable_path();
        if (!executable.ok()) return failure(start_error_text(executable.error()));
        return set_autostart_entry(autostart_entry_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                                   args.boolean("enabled"), executable.value());
    });
    table.add("open_external_url", {{"url", ArgType::String}}, [](const DecodedArgs& args) {
        // The allowed prefix is fixed when the program is built, so the caller supplies only the
        // link.
        return open_external_url_with_desktop(args.string("url"), build::kCommunityInvitePrefix);
    });
    // The handler owns the chooser, so the caller need not keep it alive.
    table.add("pick_game_exe", {}, [choose_file = std::move(choose_file)](const DecodedArgs&) {
        return pick_game_with(choose_file).map([](const std::optional<PickedGame>& game) {
            return game ? picked_game_json(*game) : Json(nullptr);
        });
    });
}

}  // namespace nerova
