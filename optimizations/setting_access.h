#pragma once
// Reading a setting before the program changes it, and putting the value
// before back: the journal's undo, over each system's programs.

#include <functional>
#include <string>

#include "base/hidden_command_runner.h"
#include "base/result.h"
#include "journal/change_journal.h"

namespace nerova {

// The start-at-login entry, as the integration layer switches it.
struct LoginSwitch {
    std::function<Result<bool>()> read;
    std::function<Result<void>(bool)> set;
};

class SettingAccess {
public:
    virtual ~SettingAccess() = default;
    // The value now, for a change of that kind and key.
    virtual Result<SettingValue> read(ChangeKind kind, const std::string& key) = 0;
    // Sets `change.before` again.
    virtual Result<void> put_back(const Change& change) = 0;
};

// powercfg and reg through the runner. A plan that cannot be set any more
// gives way to Balanced.
class WindowsSettings final : public SettingAccess {
public:
    WindowsSettings(HiddenCommandRunner& runner, LoginSwitch login) : runner_(runner), login_(std::move(login)) {}
    Result<SettingValue> read(ChangeKind kind, const std::string& key) override;
    Result<void> put_back(const Change& change) override;

private:
    HiddenCommandRunner& runner_;
    LoginSwitch login_;
};

// powerprofilesctl through the runner.
class LinuxSettings final : public SettingAccess {
public:
    LinuxSettings(HiddenCommandRunner& runner, LoginSwitch login) : runner_(runner), login_(std::move(login)) {}
    Result<SettingValue> read(ChangeKind kind, const std::string& key) override;
    Result<void> put_back(const Change& change) override;

private:
    HiddenCommandRunner& runner_;
    LoginSwitch login_;
};

// A value of `reg query <path> /v <name>`'s answer: the data after the
// name and type, a REG_DWORD in decimal as reg add takes it.
std::optional<std::string> registry_query_data(std::string_view output, std::string_view value_name);

// "<path>\<name>" split at its last backslash.
std::pair<std::string, std::string> registry_path_and_name(const std::string& key);

}  // namespace nerova
