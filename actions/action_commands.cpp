/*
 * Binds command names to calls on the booster and the action runner passed in, and turns what they
 * return into Json for the command table.
 */
#include "actions/action_commands.h"

namespace nerova {
namespace {

// A named function so that both profile commands can hand it to map; the string converts
// implicitly to Json.
Json sentence_answer(const std::string& sentence) { return sentence; }

}  // namespace

void register_action_commands(CommandTable& table, Booster& booster, ActionRunner& actions) {
    table.add("apply_game_profile", {{"processName", ArgType::String}, {"safeMode", ArgType::Boolean}},
              [&booster](const DecodedArgs& args) {
                  return booster.apply(args.string("processName"), args.boolean("safeMode")).map(sentence_answer);
              });
    table.add("restore_windows_profile", {},
              [&booster](const DecodedArgs&) { return booster.restore().map(sentence_answer); });
    table.add("run_optimization", {{"action", ArgType::String}}, [&actions](const DecodedArgs& args) {
        return actions.run(args.string("action")).map([](const ActionResult& result) { return to_json(result); });
    });
    // The return type is spelled out because the lambda would otherwise return a plain Json
    // instead of a Result.
    table.add("action_support", {},
              [&actions](const DecodedArgs&) -> Result<Json> { return Json(actions.supported()); });
}

}  // namespace nerova
