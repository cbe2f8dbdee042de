/*
 * Wraps another action runner so that changes leave a trace in the journal. For an action that
 * touches a setting, run reads the current value, begins an entry, lets the inner runner act and
 * finishes the entry with the outcome. Other actions go straight to the inner runner, and one that
 * is final is recorded only after it succeeds. The settings and the journal are held by reference
 * and must outlive the object.
 */
#include "optimizations/journaled_actions.h"

#include <array>

namespace nerova {

// An action not matched here runs without a value before being saved, so a new action that changes
// a setting needs its own branch. The value in `after` must agree with what the inner runner
// really sets.
std::optional<Change> action_change(ActionSystem system, std::string_view action_name) {
    Change change;
    change.origin = ChangeOrigin::Lab;
    if (system == ActionSystem::Windows) {
        if (action_name == "power_high" || action_name == "power_balanced") {
            change.kind = ChangeKind::PowerPlan;
            change.after = {true, action_name == "power_high" ? "SCHEME_MIN" : "SCHEME_BALANCED"};
            return change;
        }
        if (action_name == "game_mode") {
            change.kind = ChangeKind::Registry;
            change.key = kGameModeValueKey;
            change.type = "REG_DWORD";
            change.after = {true, "1"};
            return change;
        }
        return std::nullopt;
    }
    if (action_name == "power_high" || action_name == "power_balanced") {
        change.kind = ChangeKind::PowerProfile;
        change.after = {true, action_name == "power_high" ? "performance" : "balanced"};
        return change;
    }
    return std::nullopt;
}

bool action_is_final(std::string_view action_name) {
    constexpr std::array<std::string_view, 4> kFinal{"temp_clean", "recycle_clean", "flush_dns", "shader_cache_clean"};
    for (const std::string_view name : kFinal) {
        if (name == action_name) return true;
    }
    return false;
}

// Gives -1 when the message holds no digit or the number is too large. "12 files, 340 MB" gives
// 12, so the count has to come first in the message.
std::int64_t message_count(std::string_view message) {
    std::size_t at = 0;
    while (at < message.size() && (message[at] < '0' || message[at] > '9')) ++at;
    if (at == message.size()) return -1;
    std::int64_t count = 0;
    for (; at < message.size() && message[at] >= '0' && message[at] <= '9'; ++at) {
        // Below this limit count * 10 + 9 still fits, so the next line cannot overflow.
        if (count > (INT64_MAX - 9) / 10) return -1;
        count = count * 10 + (message[at] - '0');
    }
    return count;
}

Result<ActionResult> JournaledActions::run(const std::string& action_name) {
    std::optional<Change> change = action_change(system_, action_name);
    if (!change) {
        Result<ActionResult> result = inner_->run(action_name);
        if (result.ok() && action_is_final(action_name)) {
            Change final_change;
            final_change.kind = ChangeKind::Final;
            final_change.key = action_name;
            // These two store -1, the value message_count gives for no number, whatever digits
            // their message holds.
            final_change.count = action_name == "recycle_clean" || action_name == "flush_dns"
                                     ? -1
                                     : message_count(result.value().message);
            // The work is done already: a journal that cannot be written
            // only loses its line.
            (void)journal_.record(final_change);
        }
        return result;
    }
    // A value before that cannot be read does not hold the change back: it
    // is made as the user asked, and journaled as one that cannot be undone.
    const Result<SettingValue> before = settings_.read(change->kind, change->key);
    if (before.ok()) {
        change->before = before.value();
    } else {
        change->unreadable_before = before.error();
    }
    // The entry has to exist before the action runs: if it cannot be written, the action is not
    // started and the setting stays as it was.
    const Result<std::string> id = journal_.begin(*change);
    if (!id.ok()) return failure("Impossible d’écrire le journal des modifications : " + id.error());
    // A failed action does not return early, so its entry is finished as well, marked with the
    // failure.
    Result<ActionResult> result = inner_->run(action_name);
    (void)journal_.finish(id.value(), result.ok());
    return result;
}

}  // namespace nerova
