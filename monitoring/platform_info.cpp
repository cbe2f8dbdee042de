/*
 * Answers platform_info with fixed words for the system and the desktop. The desktop is recognised
 * by whole entries of a colon-separated list, and a list without a known entry becomes "other".
 */
#include "monitoring/platform_info.h"

namespace nerova {
namespace {

// Only the list is folded to upper case, so wanted must be given in upper case. In "ubuntu:GNOME"
// the first entry has 6 bytes against 5 and is skipped, the second matches.
bool has_word(std::string_view list, std::string_view wanted) {
    while (true) {
        const std::size_t colon = list.find(':');
        std::string_view word = list.substr(0, colon);
        if (word.size() == wanted.size()) {
            bool same = true;
            for (std::size_t i = 0; i < word.size(); ++i) {
                const char c = (word[i] >= 'a' && word[i] <= 'z') ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
                same = same && c == wanted[i];
            }
            if (same) return true;
        }
        if (colon == std::string_view::npos) return false;
        list.remove_prefix(colon + 1);
    }
}

std::string_view system_name(PlatformSystem system) { return system == PlatformSystem::Linux ? "linux" : "windows"; }

std::string_view desktop_name(Desktop desktop) {
    switch (desktop) {
        case Desktop::Gnome: return "gnome";
        case Desktop::Kde: return "kde";
        case Desktop::Other: break;
    }
    return "other";
}

}  // namespace

Desktop desktop_from(std::string_view current_desktop) {
    // GNOME is tried first, so it wins wherever it stands in a list naming both.
    if (has_word(current_desktop, "GNOME")) return Desktop::Gnome;
    if (has_word(current_desktop, "KDE")) return Desktop::Kde;
    return Desktop::Other;
}

Json platform_info_json(const PlatformInfo& info) {
    Json answer = Json::object();
    answer["system"] = system_name(info.system);
    answer["desktop"] = desktop_name(info.desktop);
    return answer;
}

void register_platform_command(CommandTable& table, PlatformInfo info) {
    // The handler keeps its own copy of info, so the caller's may go away.
    table.add("platform_info", {}, [info](const DecodedArgs&) { return Result<Json>(platform_info_json(info)); });
}

}  // namespace nerova
