#pragma once
// platform_info: which system the picked implementations act on and which
// desktop runs, so the page words its texts for that system.

#include <string>
#include <string_view>

#include "bridge/command_table.h"

namespace nerova {

enum class PlatformSystem { Windows, Linux };

enum class Desktop { Gnome, Kde, Other };

// From XDG_CURRENT_DESKTOP (a colon-separated list, e.g. "ubuntu:GNOME").
Desktop desktop_from(std::string_view current_desktop);

struct PlatformInfo {
    PlatformSystem system = PlatformSystem::Windows;
    Desktop desktop = Desktop::Other;
};

// {"system":"windows"|"linux","desktop":"gnome"|"kde"|"other"}
Json platform_info_json(const PlatformInfo& info);

// The answer never changes while the program runs: start-up settled it.
void register_platform_command(CommandTable& table, PlatformInfo info);

}  // namespace nerova
