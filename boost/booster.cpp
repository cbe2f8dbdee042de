/*
 * Turns a boost's origin and trigger into the words the journal keeps: a manual boost leaves the
 * mark's trigger unset, and a missing game name falls back to the process name.
 */
#include "boost/booster.h"

namespace nerova {

std::string_view boost_origin_name(BoostOrigin origin) {
    switch (origin) {
        case BoostOrigin::Automatic: return "automatic";
        case BoostOrigin::Launch: return "launch";
        case BoostOrigin::Manual: break;
    }
    return "manual";
}

BoostMark boost_mark(const BoostTrigger& trigger, const std::string& process_name) {
    BoostMark mark;
    if (trigger.origin != BoostOrigin::Manual) mark.trigger = boost_origin_name(trigger.origin);
    mark.game = trigger.game_name.empty() ? process_name : trigger.game_name;
    return mark;
}

}  // namespace nerova
