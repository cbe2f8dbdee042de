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
constexpr Profile kSafe{"SCHEME_BALANCED", "AboveNormal", "Profil sûr appliqué."};

std::optional<std::string> read_active_scheme(HiddenCommandRunner& runner) {
    const auto result = runner.capture_hidden("powercfg", {"/getactivescheme"});
    if (!result.ok()) return std::nullopt;
    return find_scheme_guid(lossy_text(result.value().stdout_bytes));
}

}  // namespace

Result<std::string> apply_game_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved,
                                       const std::string& process_name, bool safe_mode) {
    const Profile& profile = safe_mode ? kSafe : kPerformance;

    saved.remember_if_empty([&] { return read_active_scheme(runner); });

    const auto switched = runner.run_hidden("powercfg", {"/setactive", profile.scheme_alias});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() != 0) return failure("Impossible d'appliquer le plan d'alimentation.");

    // A name with nothing left after ".exe" would match every process: the
    // first one listed would get the priority class, so that step is skipped.
    if (!strip_exe_suffix(process_name).empty()) {
        // Best effort: the game may already be gone or be named differently.
        (void)runner.run_hidden(
            "powershell", {"-NoProfile", "-Command", build_priority_script(process_name, profile.priority_class)});
    }
    return std::string(profile.applied_text);
}

Result<std::string> restore_windows_profile(HiddenCommandRunner& runner, SavedPowerScheme& saved) {
    const std::string scheme = saved.take().value_or("SCHEME_BALANCED");
    const auto switched = runner.run_hidden("powercfg", {"/setactive", scheme});
    if (!switched.ok()) return failure(start_error_text(switched.error()));
    if (switched.value() != 0) return failure("Impossible de restaurer le plan d'alimentation.");
    return std::string("Réglages restaurés.");
}

}  // namespace nerova
