/*
 * Runs a boost over GameMode and power-profiles-daemon, and words the outcome in one French
 * sentence. An apply waits its turn, gives back what an earlier one held, asks both services, then
 * stores the hold and the registered processes for the next restore or apply to take. Turns keep
 * applies and restores from overlapping, while the mutex covers just the fields, so state() can
 * answer during a slow service call.
 */
#include "boost/dbus_booster.h"

#include <future>

namespace nerova {
namespace {

constexpr const char* kNoServiceText =
    "Aucun service de performance trouvé : installez power-profiles-daemon ou gamemode.";

std::string power_part(const PowerAttempt& power) {
    switch (power.outcome) {
        case PowerOutcome::NotAsked: return "aucun profil d'énergie imposé (mode sûr)";
        case PowerOutcome::Held: return "profil d'énergie « performance » maintenu";
        case PowerOutcome::NoPerformanceProfile: return "profil d'énergie « performance » non proposé par ce système";
        case PowerOutcome::Refused: return "profil d'énergie « performance » refusé (" + power.detail + ")";
        case PowerOutcome::NoAnswer: return "power-profiles-daemon ne répond pas";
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
        case GameModeOutcome::NoAnswer: return "GameMode ne répond pas";
        case GameModeOutcome::NoService: break;
    }
    return "GameMode absent (installez gamemode)";
}

}  // namespace

Result<std::string> boost_answer(bool safe_mode, const PowerAttempt& power, const GameModeAttempt& game_mode) {
    // Both must be absent to fail here: with GameMode absent and the profile daemon merely silent,
    // the sentence below names each outcome instead.
    if (power.outcome == PowerOutcome::NoService && game_mode.outcome == GameModeOutcome::NoService)
        return failure(std::string(kNoServiceText));

    const std::string parts = power_part(power) + " ; " + game_mode_part(game_mode) + ".";
    const bool held = power.outcome == PowerOutcome::Held;
    const bool registered = game_mode.outcome == GameModeOutcome::Registered;
    // Safe mode asks for nothing aggressive, so having a service is enough;
    // a performance boost that changed nothing must not pass for one.
    if (safe_mode) return "Profil sûr appliqué : " + parts;
    // One of the two is enough: a refused profile with two registered processes still succeeds,
    // and the parts tell of the refusal.
    if (held || registered) return "Profil performance appliqué : " + parts;
    return failure("Aucun réglage appliqué : " + parts);
}

Result<std::string> DbusBooster::apply(const std::string& process_name, bool safe_mode) {
    const ArrivalOrder::Turn turn = order_.wait_turn();
    // Taken once the turn is granted, so time spent queueing does not shorten the five seconds.
    const BoostDeadline deadline = std::chrono::steady_clock::now() + kBoostDeadline;
    // The earlier boost goes back even if this apply then fails; it is not brought back.
    give_back(take_held(), deadline);

    // Both services are asked at once, each with the whole deadline: one
    // that stalls spends none of the other's time. With no thread to spare,
    // the profile is asked after GameMode, as a deferred call.
    std::future<PowerAttempt> asked_power =
        std::async(std::launch::async | std::launch::deferred, [this, &process_name, safe_mode, deadline] {
            // process_name is captured by reference: the get() below, or the future's destructor
            // on an early exit, waits for the thread before the reference dies.
            PowerAttempt attempt;
            if (!safe_mode) return services_.hold_performance("Boost de " + process_name, deadline);
            // Safe mode holds nothing but still looks for the service, because boost_answer fails
            // when both are absent.
            switch (services_.power_profiles_present(deadline)) {
                case Presence::Present: attempt.outcome = PowerOutcome::NotAsked; break;
                case Presence::NoAnswer: attempt.outcome = PowerOutcome::NoAnswer; break;
                case Presence::Absent: break;
            }
            return attempt;
        });

    GameModeAttempt game_mode;
    // Unset means no look-up was made, GameMode being absent or silent; an empty list means one
    // was made and found nothing.
    std::optional<std::vector<std::uint32_t>> found;
    switch (services_.game_mode_present(deadline)) {
        case Presence::Present: {
            std::vector<std::uint32_t> pids = services_.find_game(process_name);
            // Cut before the copy, so that state() and the registration start from the same list:
            // of 20 processes found, the first 16.
            if (pids.size() > kMostRegisteredProcesses) pids.resize(kMostRegisteredProcesses);
            found = pids;
            if (pids.empty())
                game_mode.outcome = GameModeOutcome::NoProcess;
            else
                game_mode = services_.register_games(pids, deadline);
            break;
        }
        case Presence::NoAnswer: game_mode.outcome = GameModeOutcome::NoAnswer; break;
        case Presence::Absent: break;
    }
    // A deferred call runs here, on what GameMode left of the deadline.
    PowerAttempt power = asked_power.get();

    Result<std::string> answer = boost_answer(safe_mode, power, game_mode);
    if (answer.ok()) {
        std::lock_guard lock(mutex_);
        // take_held emptied hold_ and the turn kept it so, hence no earlier hold is destroyed,
        // with its service call, under the mutex.
        hold_ = std::move(power.hold);
        registered_ = std::move(game_mode.registered);
        boosted_ = process_name;
        found_ = std::move(found);
    } else if (!game_mode.registered.empty()) {
        // Nothing was applied; whatever was taken on the way goes back now.
        services_.unregister_games(game_mode.registered, deadline);
    }
    return answer;
}

Result<std::string> DbusBooster::restore() {
    const ArrivalOrder::Turn turn = order_.wait_turn();
    give_back(take_held(), std::chrono::steady_clock::now() + kBoostDeadline);
    return std::string("Réglages restaurés.");
}

DbusBooster::Held DbusBooster::take_held() {
    std::lock_guard lock(mutex_);
    boosted_.reset();
    found_.reset();
    Held held{std::move(hold_), std::move(registered_)};
    registered_.clear();
    return held;
}

// The deadline reaches only the GameMode call: the hold is released by its destructor, which takes
// none.
void DbusBooster::give_back(Held held, BoostDeadline deadline) {
    if (!held.registered.empty()) services_.unregister_games(held.registered, deadline);
    held.hold.reset();
}

BoostState DbusBooster::state() const {
    std::lock_guard lock(mutex_);
    // boosted_ decides, not hold_: a safe boost reads as held although it has no power hold.
    if (!boosted_) return {};
    return {true, *boosted_, found_, registered_};
}

// Leaves the fields alone, since the list comes from an earlier run; the turn keeps the call from
// interleaving with an apply.
void DbusBooster::release_registrations(const std::vector<std::uint32_t>& processes) {
    if (processes.empty()) return;
    const ArrivalOrder::Turn turn = order_.wait_turn();
    services_.unregister_games(processes, std::chrono::steady_clock::now() + kBoostDeadline);
}

}  // namespace nerova
