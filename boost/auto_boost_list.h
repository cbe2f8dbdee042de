#pragma once
// The games the player chose to boost by themselves, each with its mode, and
// the switch that stops every automatic boost at once: read from the page's
// call, kept by the keeper in a file of the data folder, matched against
// the user's processes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "bridge/json_encoding.h"
#include "monitoring/metrics_reader.h"

namespace nerova {

// The keeper's copy, beside the journal.
inline constexpr const char* kAutoBoostFileName = "auto-boost.json";
// More games than a library holds is not a list the page sends.
inline constexpr std::size_t kMostAutoBoostGames = 256;

struct AutoBoostGame {
    std::string name;  // as the library shows it
    std::string exe;   // as the library stores it
    bool safe_mode = false;
    bool operator==(const AutoBoostGame&) const = default;
};

struct AutoBoostList {
    bool enabled = false;
    std::vector<AutoBoostGame> games;
    // Something to watch for: the switch on and at least one game.
    bool armed() const { return enabled && !games.empty(); }
    bool operator==(const AutoBoostList&) const = default;
};

// `games` members {"name","exe","mode":"performance"|"safe"}; the French
// text of the first member that is not one.
Result<AutoBoostList> auto_boost_list_from(bool enabled, const Json& games);
// {"enabled":…,"games":[…]}, as the file and the keeper's request carry it.
Json to_json(const AutoBoostList& list);
Result<AutoBoostList> auto_boost_list_from_json(const Json& json);

// "Boost automatique activé pour 2 jeux." / "Boost automatique désactivé."
std::string auto_boost_sentence(const AutoBoostList& list);
// The names watched for: none unless armed.
std::vector<std::string> watched_game_names(const AutoBoostList& list);

struct ChosenGameSeen {
    AutoBoostGame game;
    std::vector<std::uint32_t> pids;  // its processes, in list order
};
// The first chosen game, in the list's order, with a process among
// `processes` (the user's own) that is not in `passed_over`.
std::optional<ChosenGameSeen> find_chosen_game(const AutoBoostList& list, const std::vector<ProcessInfo>& processes,
                                               const std::vector<std::uint32_t>& passed_over);

}  // namespace nerova
