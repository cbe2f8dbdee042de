/*
 * Checks, encodes and matches the list of games to boost automatically. A list from the page's
 * call and one read back from JSON both pass through auto_boost_list_from, so the same limit and
 * member checks hold for both. One bad member refuses the whole list. Once the list is armed,
 * find_chosen_game compares it with the running processes.
 */
#include "boost/auto_boost_list.h"

#include <algorithm>

#include "monitoring/known_games.h"

namespace nerova {
namespace {

// A missing key, a value that is not text and an empty text all come back as nullopt, so game_from
// needs a single test for each member.
std::optional<std::string> text_member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

Result<AutoBoostGame> game_from(const Json& member, std::size_t at) {
    const auto refused = [at] {
        // Positions are shown counting from 1: a bad member at index 0 is reported as "Jeu n° 1".
        return failure("Jeu n° " + std::to_string(at + 1) +
                       " illisible : « name », « exe » et « mode » (« performance » ou « safe ») sont attendus.");
    };
    if (!member.is_object()) return refused();
    const auto name = text_member(member, "name");
    const auto exe = text_member(member, "exe");
    const auto mode = text_member(member, "mode");
    if (!name || !exe || !mode || (*mode != "performance" && *mode != "safe")) return refused();
    return AutoBoostGame{*name, *exe, *mode == "safe"};
}

}  // namespace

Result<AutoBoostList> auto_boost_list_from(bool enabled, const Json& games) {
    if (!games.is_array()) return failure(std::string("« games » doit être une liste de jeux."));
    // Tested before any member is decoded: 256 games pass, 257 are refused.
    if (games.size() > kMostAutoBoostGames)
        return failure("Trop de jeux : " + std::to_string(kMostAutoBoostGames) + " au plus.");
    AutoBoostList list{enabled, {}};
    for (std::size_t at = 0; at < games.size(); ++at) {
        Result<AutoBoostGame> game = game_from(games[at], at);
        if (!game.ok()) return failure(game.error());
        list.games.push_back(std::move(game).value());
    }
    return list;
}

Json to_json(const AutoBoostList& list) {
    Json games = Json::array();
    for (const AutoBoostGame& game : list.games)
        games.push_back(
            Json{{"name", game.name}, {"exe", game.exe}, {"mode", game.safe_mode ? "safe" : "performance"}});
    Json json = Json::object();
    json["enabled"] = list.enabled;
    json["games"] = std::move(games);
    return json;
}

Result<AutoBoostList> auto_boost_list_from_json(const Json& json) {
    if (!json.is_object()) return failure(std::string("Liste du boost automatique illisible."));
    const auto enabled = json.find("enabled");
    const auto games = json.find("games");
    // Only the presence of "games" is checked here; auto_boost_list_from checks that it is an
    // array and answers with its own message.
    if (enabled == json.end() || !enabled->is_boolean() || games == json.end())
        return failure(std::string("Liste du boost automatique illisible."));
    return auto_boost_list_from(enabled->get<bool>(), *games);
}

std::string auto_boost_sentence(const AutoBoostList& list) {
    if (!list.enabled) return "Boost automatique désactivé.";
    if (list.games.empty()) return "Boost automatique activé, mais aucun jeu n’est choisi.";
    // At least 1 here, since the empty list has returned above: 1 gives "1 jeu.", 2 gives "2
    // jeux."
    const std::size_t count = list.games.size();
    return "Boost automatique activé pour " + std::to_string(count) + (count == 1 ? " jeu." : " jeux.");
}

std::vector<std::string> watched_game_names(const AutoBoostList& list) {
    std::vector<std::string> names;
    if (!list.armed()) return names;
    for (const AutoBoostGame& game : list.games) names.push_back(game.name);
    return names;
}

std::optional<ChosenGameSeen> find_chosen_game(const AutoBoostList& list, const std::vector<ProcessInfo>& processes,
                                               const std::vector<std::uint32_t>& passed_over) {
    if (!list.armed()) return std::nullopt;
    for (const AutoBoostGame& game : list.games) {
        std::vector<std::uint32_t> pids = game_process_ids(processes, game.exe);
        // One process not passed over is enough, and a game with no process is never fresh. With
        // processes 10 and 11 and only 10 passed over, the game is returned with both; with both
        // passed over, the search goes on to the next game.
        const bool fresh = std::any_of(pids.begin(), pids.end(), [&passed_over](std::uint32_t pid) {
            return std::find(passed_over.begin(), passed_over.end(), pid) == passed_over.end();
        });
        if (fresh) return ChosenGameSeen{game, std::move(pids)};
    }
    return std::nullopt;
}

}  // namespace nerova
