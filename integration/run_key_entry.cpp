#include "integration/run_key_entry.h"

#include "base/unicode_text.h"
#include "integration/own_executable.h"
#include "product_identity.h"

namespace nerova {

namespace {
constexpr const char* kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kValueName = product::kName;
}  // namespace

std::vector<std::string> run_key_reg_args(bool enabled, const std::string& executable_path) {
    if (!enabled) return {"delete", kRunKey, "/v", kValueName, "/f"};
    // Quoted so that a path with blanks starts that one file at sign-in.
    return {"add", kRunKey, "/v", kValueName, "/t", "REG_SZ", "/d", "\"" + executable_path + "\"", "/f"};
}

std::vector<std::string> run_key_query_args() { return {"query", kRunKey, "/v", kValueName}; }

Result<void> set_run_key_entry(HiddenCommandRunner& runner, bool enabled,
                               const Result<std::string, StartFailure>& executable_path) {
    if (!executable_path.ok()) return failure(start_error_text(executable_path.error()));

    const std::string path_text = lossy_text(executable_path.value());
    const auto result = runner.run_hidden("reg.exe", run_key_reg_args(enabled, path_text));
    if (!result.ok()) return failure(start_error_text(result.error()));
    if (result.value() == 0) return {};
    // Deleting a value removed outside the program fails, in whatever
    // language Windows speaks: what counts is that it is gone.
    if (!enabled) {
        const auto query = runner.run_hidden("reg.exe", run_key_query_args());
        if (query.ok() && query.value() != 0) return {};
    }
    return failure("Windows a refusé la modification du démarrage automatique.");
}

Result<bool> run_key_entry_present(HiddenCommandRunner& runner) {
    const auto query = runner.run_hidden("reg.exe", run_key_query_args());
    if (!query.ok()) return failure(start_error_text(query.error()));
    // reg.exe says 1 for a value that is not there, in every language.
    return query.value() == 0;
}

Result<void> RunKeyEntry::set(bool enabled) { return set_run_key_entry(runner_, enabled, own_executable_path()); }

Result<bool> RunKeyEntry::enabled() { return run_key_entry_present(runner_); }

}  // namespace nerova
