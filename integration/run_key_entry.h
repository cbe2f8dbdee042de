#pragma once
// Start at login on Windows: the current user's value under the Run key,
// written and removed by reg.exe through the runner.

#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "base/result.h"
#include "integration/login_entry.h"

namespace nerova {

// Arguments of reg.exe that add (with the quoted executable path) or delete
// the entry.
std::vector<std::string> run_key_reg_args(bool enabled, const std::string& executable_path);

// reg.exe's query of the entry: exit code 0 when the value exists.
std::vector<std::string> run_key_query_args();

// `executable_path` is what own_executable_path() gave.
Result<void> set_run_key_entry(HiddenCommandRunner& runner, bool enabled,
                               const Result<std::string, StartFailure>& executable_path);

Result<bool> run_key_entry_present(HiddenCommandRunner& runner);

// The entry for the running executable.
class RunKeyEntry final : public LoginEntry {
public:
    explicit RunKeyEntry(HiddenCommandRunner& runner) : runner_(runner) {}
    Result<void> set(bool enabled) override;
    Result<bool> enabled() override;

private:
    HiddenCommandRunner& runner_;
};

}  // namespace nerova
