/*
 * Adds or deletes a value under the current user's Run key by building arguments for reg.exe and
 * running it hidden. A path that could not be determined, a failed start and a nonzero exit code
 * each come back as a failure text.
 */
#include "integration/startup_entry.h"

#include "base/unicode_text.h"

namespace nerova {

namespace {
constexpr const char* kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kValueName = "Nerova Frameforge PRO";
}  // namespace

std::vector<std::string> start_entry_reg_args(bool enabled, const std::string& executable_path) {
    // /f on both commands keeps reg.exe from asking for confirmation, which nobody could answer in
    // a hidden run.
    if (!enabled) return {"delete", kRunKey, "/v", kValueName, "/f"};
    // Quoted so that a path with blanks starts that one file at sign-in.
    return {"add", kRunKey, "/v", kValueName, "/t", "REG_SZ", "/d", "\"" + executable_path + "\"", "/f"};
}

CommandOutcome set_start_with_windows(HiddenCommandRunner& runner, bool enabled,
                                      const std::variant<std::string, StartFailure>& executable_path) {
    if (const auto* failure = std::get_if<StartFailure>(&executable_path))
        return CommandOutcome::failure(start_error_text(*failure));

    const std::string path_text = lossy_text(std::get<std::string>(executable_path));
    const RunResult result = runner.run_hidden("reg.exe", start_entry_reg_args(enabled, path_text));
    if (const auto* failure = std::get_if<StartFailure>(&result)) return CommandOutcome::failure(start_error_text(*failure));
    if (std::get<std::uint32_t>(result) != 0)
        return CommandOutcome::failure("Windows a refusé la modification du démarrage automatique.");
    return CommandOutcome::success(nullptr);
}

}  // namespace nerova
