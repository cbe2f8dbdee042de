#include "actions/action_commands.h"

#include "actions/action_result.h"
#include "actions/game_profile.h"
#include "actions/optimization_catalogue.h"
#include "actions/run_optimization.h"

namespace nerova {
namespace {

Json sentence_answer(const std::string& sentence) { return sentence; }

}  // namespace

void register_action_commands(CommandTable& table, HiddenCommandRunner& runner, SavedPowerScheme& saved) {
    table.add("apply_game_profile", {{"processName", ArgType::String}, {"safeMode", ArgType::Boolean}},
              [&runner, &saved](const DecodedArgs& args) {
                  return apply_game_profile(runner, saved, args.string("processName"), args.boolean("safeMode"))
                      .map(sentence_answer);
              });
    table.add("restore_windows_profile", {}, [&runner, &saved](const DecodedArgs&) {
        return restore_windows_profile(runner, saved).map(sentence_answer);
    });
    table.add("run_optimization", {{"action", ArgType::String}}, [&runner](const DecodedArgs& args) {
        return run_optimization(runner, args.string("action")).map([](const ActionResult& result) {
            return to_json(result);
        });
    });
    table.add("action_support", {}, [](const DecodedArgs&) -> Result<Json> {
        Json names = Json::array();
        for (const OptimizationAction& action : optimization_actions()) names.push_back(action.name);
        return names;
    });
}

}  // namespace nerova
