#pragma once
// An honest word where the boost is offered and in a session: when it
// cannot help (something else already does its work, the game never
// waited) or may hurt (a laptop whose graphics share the processor's power).

#include <string>
#include <string_view>
#include <vector>

namespace nerova {

struct BoostSituation {
    bool game_in_gamemode_already = false;     // started with gamemoderun
    std::vector<std::string> scheduler_tools;  // running, among scheduler_tool_names()
    std::string performance_degraded;          // power-profiles-daemon's PerformanceDegraded, empty when not
    bool laptop_with_integrated_graphics_only = false;
    bool priority_refused = false;
    bool never_waited = false;  // the measured sessions show no wait for a processor
};

// The tools that set processes' priorities themselves.
const std::vector<std::string_view>& scheduler_tool_names();
// Those among the running processes' names, each once, in the list's order.
std::vector<std::string> scheduler_tools_among(const std::vector<std::string>& process_names);

// One French sentence per caveat, in the order above; none when the boost
// has its full effect.
std::vector<std::string> boost_caveats(const BoostSituation& situation);

}  // namespace nerova
