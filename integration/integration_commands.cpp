#include "integration/integration_commands.h"

#include "build_settings.h"
#include "integration/external_link.h"
#include "integration/game_picker.h"
#include "integration/own_executable.h"
#include "integration/startup_entry.h"

namespace nerova {

void register_integration_commands(CommandTable& table, HiddenCommandRunner& runner) {
    table.add("set_start_with_windows", {{"enabled", ArgType::Boolean}}, [&runner](const DecodedArgs& args) {
        return set_start_with_windows(runner, args.boolean("enabled"), own_executable_path());
    });
    table.add("open_external_url", {{"url", ArgType::String}}, [&runner](const DecodedArgs& args) {
        return open_external_url(runner, args.string("url"), build::kCommunityInvitePrefix);
    });
    table.add("pick_game_exe", {}, [&runner](const DecodedArgs&) {
        return pick_game_exe(runner).map(
            [](const std::optional<PickedGame>& game) { return game ? picked_game_json(*game) : Json(nullptr); });
    });
}

}  // namespace nerova
