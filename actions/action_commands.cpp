#include "actions/action_commands.h"

#include "actions/game_profile.h"
#include "actions/run_optimization.h"

namespace nerova {

void register_action_commands(CommandTable& table, HiddenCommandRunner& runner, SavedPowerScheme& saved) {
    table.add("apply_game_profile", {{"processName", ArgType::String}, {"safeMode", ArgType::Boolean}},
              [&runner, &saved](const DecodedArgs& args) {
                  return apply_game_profile(runner, saved, args.string(0), args.boolean(1));
              });
    table.add("restore_windows_profile", {},
              [&runner, &saved](const DecodedArgs&) { return restore_windows_profile(runner, saved); });
    table.add("run_optimization", {{"action", ArgType::String}}, [&runner](const DecodedArgs& args) {
        return to_command_outcome(run_optimization(runner, args.string(0)));
    });
}

}  // namespace nerova
