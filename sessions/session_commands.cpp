/*
 * Turns the stored game sessions into the JSON the performance page reads, and binds the two
 * commands to the store. The history walks the sessions backwards, once to fix the order of the
 * games and once more per game to pick its newest sessions. The verdict is measured from the whole
 * list, not just from what is shown. The handlers hold the store by reference and go to it again
 * on each call.
 */
#include "sessions/session_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "sessions/effect_verdict.h"

namespace nerova {
namespace {

Json session_json(const GameSession& session) {
    Json json = {{"start", session.start_ms},
                 {"end", session.end_ms},
                 {"boosted", session.boosted},
                 {"mode", session.mode},
                 {"origin", session.origin}};
    std::optional<Contention> whole;
    // An interval needs two samples. The counters are compared from first to last, so the samples
    // between play no part here.
    if (session.samples.size() >= 2)
        whole = contention_between(session.samples.front().game, session.samples.back().game);
    json["waitingShare"] = whole ? Json(whole->waiting_share) : Json(nullptr);
    json["forcedSwitchesPerCpuSecond"] = whole ? Json(whole->forced_switches_per_cpu_second) : Json(nullptr);
    return json;
}

}  // namespace

Json session_history_json(const std::vector<GameSession>& sessions) {
    std::vector<std::string> order;
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
        if (std::find(order.begin(), order.end(), it->game) == order.end()) order.push_back(it->game);
    Json games = Json::array();
    for (const auto& game : order) {
        Json listed = Json::array();
        // The walk stops at the twentieth match: older sessions drop out of the list but still
        // reach the verdict below.
        for (auto it = sessions.rbegin(); it != sessions.rend() && listed.size() < kListedSessionsPerGame; ++it)
            if (it->game == game) listed.push_back(session_json(*it));
        games.push_back({{"game", game},
                         {"verdict", waiting_verdict(measure_effect(waiting_samples(sessions, game)))},
                         {"sessions", std::move(listed)}});
    }
    return Json{{"games", std::move(games)}};
}

void register_session_commands(CommandTable& table, SessionStore& store) {
    table.add("session_history", {},
              [&store](const DecodedArgs&) -> Result<Json> { return session_history_json(store.sessions()); });
    table.add("clear_session_history", {}, [&store](const DecodedArgs&) -> Result<Json> {
        auto cleared = store.clear();
        if (!cleared.ok()) return failure("Impossible de supprimer l’historique des sessions : " + cleared.error());
        return Json("Historique des sessions supprimé.");
    });
}

}  // namespace nerova
