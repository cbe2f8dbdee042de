/*
 * Reads a setting's present value and later sets a recorded one again, by running each system's
 * own programs and judging their exit codes and output. What read returns has the form put_back
 * expects in `change.before`: a presence flag plus the data to hand to the program. The login
 * entry takes another path on both systems, through the two callbacks of LoginSwitch. Kinds that a
 * system does not handle end in the same unavailable failure, for reading and for putting back.
 */
#include "optimizations/setting_access.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "base/unicode_text.h"
#include "boost/power_plan.h"

namespace nerova {
namespace {

constexpr const char* kUnavailableText = "Indisponible sur ce système.";

// A switch that hangs (a stalled bus behind powerprofilesctl, a stuck
// powercfg) must not hold an undo, nor the start-up recovery, for ever.
Result<std::uint32_t, StartFailure> switch_setting(HiddenCommandRunner& runner, const std::string& program,
                                                   const std::vector<std::string>& args) {
    // Goes through capture_hidden because it takes a deadline; the output is dropped and only the
    // exit code goes back.
    auto ran = runner.capture_hidden(program, args, kQueryDeadline);
    if (!ran.ok()) return failure(ran.error());
    return ran.value().exit_code;
}

// A program that could not start is explained by its start error; one that ran and returned
// non-zero gives the caller's own text.
Result<void> exit_zero(const Result<std::uint32_t, StartFailure>& ran, const std::string& refused) {
    if (!ran.ok()) return failure(start_error_text(ran.error()));
    if (ran.value() != 0) return failure(refused);
    return {};
}

Result<void> put_login_back(const LoginSwitch& login, const Change& change) {
    if (!login.set) return failure(std::string(kUnavailableText));
    // Presence is the whole state of a login entry: true switches it on, false switches it off,
    // and the recorded data is not used.
    return login.set(change.before.present);
}

Result<SettingValue> read_login(const LoginSwitch& login) {
    if (!login.read) return failure(std::string(kUnavailableText));
    const Result<bool> there = login.read();
    if (!there.ok()) return failure(there.error());
    return SettingValue{there.value(), there.value() ? "1" : ""};
}

}  // namespace

// For example, "HKCU\Software\App\Mode" gives "HKCU\Software\App" and "Mode". A key without a
// backslash is taken as a bare name with an empty path.
std::pair<std::string, std::string> registry_path_and_name(const std::string& key) {
    const auto slash = key.rfind('\\');
    if (slash == std::string::npos) return {"", key};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

std::optional<std::string> registry_query_data(std::string_view output, std::string_view value_name) {
    const std::vector<std::string_view> words = split_unicode_whitespace(output);
    // Looks for three words in a row: the name, a type beginning with "REG_", then the data.
    // Writing the bound as at + 2 keeps it right for fewer than two words, where size() - 2 would
    // wrap around.
    for (std::size_t at = 0; at + 2 < words.size(); ++at) {
        // The type is checked too, so the same word appearing elsewhere, as in the printed path,
        // is not taken for the value.
        if (words[at] != value_name || words[at + 1].rfind("REG_", 0) != 0) continue;
        const std::string data(words[at + 2]);
        if (words[at + 1] == "REG_DWORD" && data.rfind("0x", 0) == 0) {
            char* end = nullptr;
            // Reads the digits after "0x" in base 16, so "0x1f" becomes "31". Anything left after
            // the digits makes the whole answer unreadable instead of giving a partial number.
            const unsigned long value = std::strtoul(data.c_str() + 2, &end, 16);
            if (end == nullptr || *end != '\0') return std::nullopt;
            return std::to_string(value);
        }
        return data;
    }
    return std::nullopt;
}

Result<SettingValue> WindowsSettings::read(ChangeKind kind, const std::string& key) {
    switch (kind) {
        case ChangeKind::PowerPlan: {
            const auto query = runner_.capture_hidden("powercfg", {"/getactivescheme"}, kQueryDeadline);
            if (!query.ok()) return failure(start_error_text(query.error()));
            const auto guid = find_plan_guid(lossy_text(query.value().stdout_bytes));
            // Both tests are needed: a zero exit code without a GUID in the output leaves nothing
            // that could be set again.
            if (query.value().exit_code != 0 || !guid) {
                return failure(std::string("Impossible de lire le plan d’alimentation actif."));
            }
            return SettingValue{true, *guid};
        }
        case ChangeKind::Registry: {
            const auto [path, name] = registry_path_and_name(key);
            const auto query = runner_.capture_hidden("reg", {"query", path, "/v", name}, kQueryDeadline);
            if (!query.ok()) return failure(start_error_text(query.error()));
            // reg says 1 for a value that is not there, in every language.
            if (query.value().exit_code == 1) return SettingValue{};
            const auto data = registry_query_data(lossy_text(query.value().stdout_bytes), name);
            // Exit code 1 was answered above as an absent value, so another non-zero code is a
            // real failure. Treating it as absent would make a later undo delete the value.
            if (query.value().exit_code != 0 || !data) {
                return failure(std::string("Impossible de lire la valeur du Registre."));
            }
            return SettingValue{true, *data};
        }
        case ChangeKind::LoginEntry: return read_login(login_);
        case ChangeKind::PowerProfile:
        case ChangeKind::Final:
        case ChangeKind::GameRegistration: break;
    }
    return failure(std::string(kUnavailableText));
}

Result<void> WindowsSettings::put_back(const Change& change) {
    switch (change.kind) {
        case ChangeKind::PowerPlan: {
            // Without a recorded plan, Balanced is the one to set.
            const std::string plan = change.before.present ? change.before.data : std::string(kBalancedPlan);
            auto switched = switch_setting(runner_, "powercfg", {"/setactive", plan});
            // Falls back only when powercfg ran and refused. A start error is kept as it is, and a
            // refused Balanced is not tried a second time.
            if (switched.ok() && switched.value() != 0 && plan != kBalancedPlan) {
                // The plan is gone since (deleted by the user): Balanced is
                // the nearest to it.
                switched = switch_setting(runner_, "powercfg", {"/setactive", kBalancedPlan});
            }
            return exit_zero(switched, "Impossible de restaurer le plan d'alimentation.");
        }
        case ChangeKind::Registry: {
            const auto [path, name] = registry_path_and_name(change.key);
            const std::string refused = "Windows a refusé de remettre la valeur du Registre.";
            if (change.before.present) {
                // The type comes from the change and the data from the value read before it; /f
                // overwrites without asking, since nobody is there to answer a prompt.
                return exit_zero(
                    switch_setting(runner_, "reg",
                                   {"add", path, "/v", name, "/t", change.type, "/d", change.before.data, "/f"}),
                    refused);
            }
            // The value did not exist before the change, so undoing it means deleting it, not
            // writing an empty one.
            return exit_zero(switch_setting(runner_, "reg", {"delete", path, "/v", name, "/f"}), refused);
        }
        case ChangeKind::LoginEntry: return put_login_back(login_, change);
        case ChangeKind::PowerProfile:
        case ChangeKind::Final:
        case ChangeKind::GameRegistration: break;
    }
    return failure(std::string(kUnavailableText));
}

// The key is left unnamed because the two kinds handled here, the login entry and the power
// profile, each have a single value.
Result<SettingValue> LinuxSettings::read(ChangeKind kind, const std::string&) {
    if (kind == ChangeKind::LoginEntry) return read_login(login_);
    if (kind != ChangeKind::PowerProfile) return failure(std::string(kUnavailableText));
    const auto query = runner_.capture_hidden("powerprofilesctl", {"get"}, kQueryDeadline);
    if (!query.ok()) return failure(start_error_text(query.error()));
    // The printed name ends with a newline; left in place, it would become part of the argument
    // when the profile is set again. Output that is only whitespace becomes empty and is refused
    // below.
    const std::string profile = trim_unicode_whitespace(lossy_text(query.value().stdout_bytes));
    if (query.value().exit_code != 0 || profile.empty()) {
        return failure(std::string("Impossible de lire le profil d’énergie actif."));
    }
    return SettingValue{true, profile};
}

Result<void> LinuxSettings::put_back(const Change& change) {
    if (change.kind == ChangeKind::LoginEntry) return put_login_back(login_, change);
    if (change.kind != ChangeKind::PowerProfile) return failure(std::string(kUnavailableText));
    const std::string profile = change.before.present ? change.before.data : std::string("balanced");
    auto switched = switch_setting(runner_, "powerprofilesctl", {"set", profile});
    // A recorded profile may no longer be offered, so a refusal leads to one attempt with
    // "balanced". The final result is then that of the second attempt, and a start error is not
    // retried.
    if (switched.ok() && switched.value() != 0 && profile != "balanced") {
        switched = switch_setting(runner_, "powerprofilesctl", {"set", "balanced"});
    }
    return exit_zero(switched, "Impossible de restaurer le profil d’énergie.");
}

}  // namespace nerova
