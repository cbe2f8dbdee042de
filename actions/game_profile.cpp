#include "actions/game_profile.h"

#include <optional>

#include "actions/priority_script.h"
#include "base/unicode_text.h"

namespace nerova {

namespace {

struct Profile {
    const char* scheme_alias;
    const char* priority_class;
    const char* applied_text;
};

constexpr Profile kPerformance{"SCHEME_MIN", "High", "Profil performance appliqué."};
constexpr Profile kSafe{kBalancedScheme, "AboveNormal", "Profil sûr appliqué."};

std::optional<std::string> read_active_scheme(HiddenCommandRunner& runner) {
    const auto result = runner.capture_hidden("powercfg", {"/getactivescheme"}, kQueryDeadline);
    if (!result.ok()) return std::nullopt;
    return find_scheme_guid(lossy_text(result.value().stdout_bytes));
}

}  // namespace

Result<std::string> apply_game_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved,
                                       const std::string& process_name, bool safe_mode) {
    const Profile& profile = safe_mode ? kSafe : kPerformance;

    if (!saved.held()) {
        // Read with no lock held. An unreadable plan is remembered as
        // Balanced: a later boost must never take our own plan for the user's.
        saved.remember_if_empty(read_active_scheme(runner).value_or(kBalancedScheme));
    }

    const auto switched = runner.run_hidden("powercfg", {"/setactive", profile.scheme_alias});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() != 0) return failure("Impossible d'appliquer le plan d'alimentation.");

    // A name with nothing left to match names no game: that step is skipped.
    if (changes_a_priority(process_name)) {
        // Best effort: the game may already be gone or be named differently.
        (void)runner.run_hidden(
            "powershell", {"-NoProfile", "-Command", build_priority_script(process_name, profile.priority_class)});
    }
    return std::string(profile.applied_text);
}

Result<std::string> restore_windows_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved) {
    // The plan stays held until the switch succeeded, so a retry still has it.
    const std::optional<std::string> held = saved.held();
    const auto switched = runner.run_hidden("powercfg", {"/setactive", held.value_or(kBalancedScheme)});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() != 0) return failure("Impossible de restaurer le plan d'alimentation.");
    if (held) saved.forget(*held);
    return std::string("Réglages restaurés.");
}

}  // namespace nerova
