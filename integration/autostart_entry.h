#pragma once
// Start at login on a Linux desktop: an XDG autostart entry in the user's
// configuration folder, written whole or not at all, removed to disable.

#include <filesystem>
#include <string>

#include "base/result.h"
#include "integration/login_entry.h"

namespace nerova {

// $XDG_CONFIG_HOME/autostart/nerova-frameforge.desktop; XDG_CONFIG_HOME
// when absolute, else $HOME/.config. Null arguments are unset variables.
std::filesystem::path autostart_entry_path(const char* xdg_config_home, const char* home);

// The desktop entry that starts `executable_path` (quoted for Exec).
std::string autostart_entry_text(const std::string& executable_path);

// Writes a temporary file beside the entry and renames it over the entry,
// so that a crash never leaves half an entry; or removes the entry (one
// already gone is success).
Result<void> set_autostart_entry(const std::filesystem::path& entry, bool enabled, const std::string& executable_path);

// Whether an entry is at `entry`; a folder that cannot be read fails.
Result<bool> autostart_entry_present(const std::filesystem::path& entry);

// The entry for the running executable, where XDG_CONFIG_HOME and HOME say
// at the time of the call.
class AutostartEntry final : public LoginEntry {
public:
    Result<void> set(bool enabled) override;
    Result<bool> enabled() override;
};

}  // namespace nerova
