/*
 * Ties the page's boost commands to a BoostControl. Each handler takes its decoded arguments,
 * calls one method of the boost and maps the result to JSON. The answers are sentences, except for
 * boost_state, which returns the status as an object. Handlers capture the boost by reference and
 * keep no state of their own.
 */
#include "boost/boost_commands.h"

namespace nerova {
namespace {

// Turns a sentence into a JSON string, in the form map needs to make the handler's answer.
Json sentence_answer(const std::string& sentence) { return sentence; }

}  // namespace

void register_boost_commands(CommandTable& table, BoostControl& boost) {
    // Without autoRestore the boost keeps the preference it already holds.
    table.add("apply_game_profile",
              {{"processName", ArgType::String},
               {"safeMode", ArgType::Boolean},
               {"autoRestore", ArgType::Boolean, ArgNeed::Optional}},
              [&boost](const DecodedArgs& args) {
                  return boost
                      .apply(args.string("processName"), args.boolean("safeMode"), args.optional_boolean("autoRestore"))
                      .map(sentence_answer);
              });
    table.add("restore_windows_profile", {},
              [&boost](const DecodedArgs&) { return boost.restore().map(sentence_answer); });
    table.add("boost_state", {}, [&boost](const DecodedArgs&) {
        // to_json is overloaded, so its bare name could not be handed to map; the lambda settles
        // on the one for BoostStatus.
        return boost.status().map([](const BoostStatus& status) { return to_json(status); });
    });
    table.add("set_auto_restore", {{"on", ArgType::Boolean}}, [&boost](const DecodedArgs& args) {
        return boost.set_auto_restore(args.boolean("on")).map(sentence_answer);
    });
    table.add("set_auto_boost", {{"enabled", ArgType::Boolean}, {"games", ArgType::Array}},
              [&boost](const DecodedArgs& args) -> Result<Json> {
                  const Result<AutoBoostList> list = auto_boost_list_from(args.boolean("enabled"), args.array("games"));
                  // A refused list stops here with its own message, before set_auto_boost is
                  // called, so this call never hands over part of a list.
                  if (!list.ok()) return failure(list.error());
                  return boost.set_auto_boost(list.value()).map(sentence_answer);
              });
    table.add("keeper_launch_option", {},
              [&boost](const DecodedArgs&) { return boost.launch_option().map(sentence_answer); });
}

}  // namespace nerova
