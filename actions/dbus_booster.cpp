/*
 * Boosts a game through replaceable service functions and words the outcome in French. An apply
 * first gives back the previous boost, then tries the power profile and GameMode independently,
 * and boost_answer decides from both attempts whether the whole counts as a success. Only a
 * success is stored in the members, which restore and the next apply hand back. One mutex guards
 * those members across every public operation defined here.
 */
#include "actions/dbus_booster.h"

namespace nerova {
namespace {

constexpr const char* kNoServiceText =
    "Aucun service de performance trouvé : installez power-profiles-daemon ou gamemode.";

// NoService leaves the switch for the final return. Without a default case, a compiler can warn
// when a new outcome is not handled.
std::string power_part(const PowerAttempt& power) {
    switch (power.outcome) {
        case PowerOutcome::NotAsked: return "aucun profil d'énergie imposé (mode sûr)";
        case PowerOutcome::Held: return "profil d'énergie « performance » maintenu";
        case PowerOutcome::NoPerformanceProfile: return "profil d'énergie « performance » non proposé par ce système";
        case PowerOutcome::Refused: return "profil d'énergie « performance » refusé (" + power.detail + ")";
        case PowerOutcome::NoService: break;
    }
    return "power-profiles-daemon absent";
}

std::string game_mode_part(const GameModeAttempt& game_mode) {
    switch (game_mode.outcome) {
        case GameModeOutcome::Registered:
            return "jeu inscrit à GameMode (" + std::to_string(game_mode.registered.size()) + " processus)";
        case GameModeOutcome::NoProcess: return "GameMode : aucun processus du jeu trouvé";
        case GameModeOutcome::Refused: return "GameMode a refusé le jeu (" + game_mode.detail + ")";
        case GameModeOutcome::NoService: break;
    }
    return "GameMode absent (installez gamemode)";
}

}  // namespace

// Either service may be missing, but not both. Outside safe mode, one real change is enough:
// Refused with Registered succeeds, while NoPerformanceProfile with NoProcess fails and the text
// still gives both reasons.
Result<std::string> boost_answer(bool safe_mode, const PowerAttempt& power, const GameModeAttempt& game_mode) {
    if (power.outcome == PowerOutcome::NoService && game_mode.outcome == GameModeOutcome::NoService)
        return failure(std::string(kNoServiceText));

    const std::string parts = power_part(power) + " ; " + game_mode_part(game_mode) + ".";
    const bool held = power.outcome == PowerOutcome::Held;
    const bool registered = game_mode.outcome == GameModeOutcome::Registered;
    // Safe mode asks for nothing aggressive, so having a service is enough;
    // a performance boost that changed nothing must not pass for one.
    if (safe_mode) return "Profil sûr appliqué : " + parts;
    if (held || registered) return "Profil performance appliqué : " + parts;
    return failure("Aucun réglage appliqué : " + parts);
}

// The lock is kept during the service calls, so a concurrent restore or state waits for the whole
// apply. The old boost is given back first, so a failed apply leaves no boost at all, not the
// earlier one.
Result<std::string> DbusBooster::apply(const std::string& process_name, bool safe_mode) {
    std::lock_guard lock(mutex_);
    give_back();

    PowerAttempt power;
    if (safe_mode) {
        // If the service is absent, the outcome keeps its default, NoService.
        if (services_.power_profiles_present()) power.outcome = PowerOutcome::NotAsked;
    } else {
        power = services_.hold_performance("Boost de " + process_name);
    }

    GameModeAttempt game_mode;
    if (services_.game_mode_present()) {
        const std::vector<std::uint32_t> pids = services_.find_game(process_name);
        if (pids.empty())
            game_mode.outcome = GameModeOutcome::NoProcess;
        else
            game_mode = services_.register_games(pids);
    }

    Result<std::string> answer = boost_answer(safe_mode, power, game_mode);
    // Ownership moves to the members only on success. On failure, power.hold is destroyed with the
    // local variable, which gives up the hold.
    if (answer.ok()) {
        hold_ = std::move(power.hold);
        registered_ = std::move(game_mode.registered);
        boosted_ = process_name;
    } else {
        // Nothing was applied; whatever was taken on the way goes back now.
        if (!game_mode.registered.empty()) services_.unregister_games(game_mode.registered);
    }
    return answer;
}

Result<std::string> DbusBooster::restore() {
    std::lock_guard lock(mutex_);
    give_back();
    return std::string("Réglages restaurés.");
}

// The caller must already hold mutex_, which is not recursive. The processes are unregistered
// before the list is cleared, since the list is the only record of them. Calling this with no
// boost does nothing.
void DbusBooster::give_back() {
    if (!registered_.empty()) services_.unregister_games(registered_);
    registered_.clear();
    hold_.reset();
    boosted_.reset();
}

// The name is copied under the lock, so the result stays valid if a later apply replaces it.
BoostState DbusBooster::state() const {
    std::lock_guard lock(mutex_);
    if (!boosted_) return {};
    return {true, *boosted_};
}

}  // namespace nerova
