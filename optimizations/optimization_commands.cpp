/*
 * Wires two bridge commands to one runner held by reference: one runs the action named in its
 * argument and maps the result to JSON, the other answers with the supported names.
 */
#include "optimizations/optimization_commands.h"

namespace nerova {

void register_optimization_commands(CommandTable& table, ActionRunner& actions) {
    table.add("run_optimization", {{"action", ArgType::String}}, [&actions](const DecodedArgs& args) {
        return actions.run(args.string("action")).map([](const ActionResult& result) { return to_json(result); });
    });
    table.add("action_support", {},
              [&actions](const DecodedArgs&) -> Result<Json> { return Json(actions.supported()); });
}

}  // namespace nerova
