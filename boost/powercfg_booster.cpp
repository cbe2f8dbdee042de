#include "boost/powercfg_booster.h"

#include <optional>
#include <utility>

#include "base/unicode_text.h"
#include "boost/priority_script.h"

namespace nerova {

namespace {

struct Profile {
    const char* plan_alias;
    const char* priority_class;
    const char* applied_text;
};

constexpr const char* kPriorityRefusedText =
    " Priorité inchangée : le jeu refuse la modification (lancé en administrateur ?)";

constexpr const char* kUltimateAppliedText =
    "Profil performance appliqué avec le plan Performances optimales (ce PC n’a pas de plan Hautes performances).";
constexpr const char* kPlanKeptText =
    "Profil performance appliqué sans changer de plan : ce PC n’a ni Hautes performances ni Performances "
    "optimales, son plan actuel est conservé.";

constexpr Profile kPerformance{"SCHEME_MIN", "High", "Profil performance appliqué."};
constexpr Profile kSafe{kBalancedPlan, "AboveNormal", "Profil sûr appliqué."};

std::optional<std::string> read_active_plan(HiddenCommandRunner& runner) {
    const auto result = runner.capture_hidden("powercfg", {"/getactivescheme"}, kQueryDeadline);
    if (!result.ok()) return std::nullopt;
    return find_plan_guid(lossy_text(result.value().stdout_bytes));
}

}  // namespace

PowercfgBooster::PowercfgBooster(HiddenCommandRunner& runner, std::filesystem::path journal_file)
    : runner_(runner), journal_(journal_file) {
    if (!journal_file.empty()) saved_.keep_in(std::move(journal_file));
}

void PowercfgBooster::describe_next_apply(const BoostTrigger& trigger) {
    std::lock_guard lock(mutex_);
    next_ = trigger;
}

Result<std::string> PowercfgBooster::apply(const std::string& process_name, bool safe_mode) {
    const ArrivalOrder::Turn turn = order_.wait_turn();
    const Profile& profile = safe_mode ? kSafe : kPerformance;
    BoostTrigger trigger;
    {
        std::lock_guard lock(mutex_);
        trigger = std::exchange(next_, BoostTrigger{});
    }

    const bool first = !saved_.held();
    if (first) {
        // An unreadable plan is remembered as Balanced: a later boost must
        // never take our own plan for the user's. A plan that could not be
        // kept would be lost by a crash: nothing is switched then.
        const auto kept = saved_.remember_if_empty(read_active_plan(runner_).value_or(kBalancedPlan),
                                                   boost_mark(trigger, process_name));
        if (!kept.ok()) return failure("Impossible d’enregistrer le plan d’alimentation à restaurer : " + kept.error());
    }

    const Result<std::string> switched =
        safe_mode ? switch_to(profile.plan_alias, profile.applied_text) : switch_to_performance();
    if (!switched.ok()) {
        // Nothing was switched: a plan held for this boost alone would keep
        // a keeper showing a boost that never happened.
        if (const std::optional<std::string> held = saved_.held(); first && held) saved_.forget(*held);
        return switched;
    }

    std::string applied = switched.value();
    // A name with nothing left to match names no game: that step is skipped.
    if (changes_a_priority(process_name) && !raise_priority(process_name, profile.priority_class)) {
        applied += kPriorityRefusedText;
    }
    std::lock_guard lock(mutex_);
    boosted_ = process_name;
    return applied;
}

Result<std::uint32_t, StartFailure> PowercfgBooster::run_within(const std::string& program,
                                                                const std::vector<std::string>& args,
                                                                std::chrono::milliseconds deadline) {
    // The keeper serves one request at a time: a hung program must not hold
    // it, nor the automatic restore, for ever.
    const auto ran = runner_.capture_hidden(program, args, deadline);
    if (!ran.ok()) return failure(ran.error());
    return ran.value().exit_code;
}

Result<std::string> PowercfgBooster::switch_to(const std::string& plan, const char* applied_text) {
    const auto switched = run_within("powercfg", {"/setactive", plan});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() != 0) return failure("Impossible d'appliquer le plan d'alimentation.");
    return std::string(applied_text);
}

Result<std::string> PowercfgBooster::switch_to_performance() {
    const auto switched = run_within("powercfg", {"/setactive", kPerformance.plan_alias});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() == 0) return std::string(kPerformance.applied_text);

    // Many laptops ship without High performance: the best plan they list
    // stands in, or none and the game still gets its priority.
    const auto listed = runner_.capture_hidden("powercfg", {"/list"}, kQueryDeadline);
    if (!listed.ok() || listed.value().exit_code != 0) return failure("Impossible d'appliquer le plan d'alimentation.");
    switch (best_performance_plan(lossy_text(listed.value().stdout_bytes))) {
        case PerformancePlan::HighPerformance: return failure("Impossible d'appliquer le plan d'alimentation.");
        case PerformancePlan::Ultimate: return switch_to(kUltimatePlanGuid, kUltimateAppliedText);
        case PerformancePlan::None: return std::string(kPlanKeptText);
    }
    return failure("Impossible d'appliquer le plan d'alimentation.");
}

bool PowercfgBooster::raise_priority(const std::string& process_name, const char* priority_class) {
    const auto ran =
        run_within("powershell", {"-NoProfile", "-Command", build_priority_script(process_name, priority_class)},
                   kPriorityDeadline);
    // A game already gone, or named differently, has nothing to refuse.
    if (ran.ok() && (ran.value() == 0 || ran.value() == kPriorityNoGameExit)) return true;
    // The plan stays applied; the history says the game kept its priority.
    Change change;
    change.kind = ChangeKind::Final;
    change.origin = ChangeOrigin::Boost;
    change.key = kGamePriorityKey;
    change.after = {true, process_name};
    if (const Result<std::string> begun = journal_.begin(change); begun.ok())
        (void)journal_.finish(begun.value(), false);
    return false;
}

Result<std::string> PowercfgBooster::restore() {
    const ArrivalOrder::Turn turn = order_.wait_turn();
    return give_back();
}

Result<std::string> PowercfgBooster::give_back() {
    // The plan stays held until the switch succeeded, so a retry still has it.
    const std::optional<std::string> held = saved_.held();
    auto switched = run_within("powercfg", {"/setactive", held.value_or(kBalancedPlan)});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() != 0 && held && *held != kBalancedPlan) {
        // The user's plan is gone (deleted since the boost): Balanced is
        // the nearest to it, and the plan would fail the same way forever.
        switched = run_within("powercfg", {"/setactive", kBalancedPlan});
        if (!switched.ok()) return failure(start_error_text(switched.error()));
    }
    if (switched.value() != 0) return failure("Impossible de restaurer le plan d'alimentation.");
    if (held) saved_.forget(*held);
    std::lock_guard lock(mutex_);
    boosted_.reset();
    return std::string("Réglages restaurés.");
}

Result<void> PowercfgBooster::recover() {
    const ArrivalOrder::Turn turn = order_.wait_turn();
    if (!saved_.held()) return {};
    const Result<std::string> restored = give_back();
    if (!restored.ok()) return failure(restored.error());
    return {};
}

BoostState PowercfgBooster::state() const {
    // A plan read before a failed switch, or left by a previous run, is still
    // to give back, for no known game.
    const bool held = saved_.held().has_value();
    std::lock_guard lock(mutex_);
    return {held, boosted_.value_or("")};
}

}  // namespace nerova
