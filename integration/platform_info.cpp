/*
 * Answers platform_info with the system and the desktop as lower-case words. The handler holds its
 * own copy of the info, so the answer stays as it was at registration.
 */
#include "integration/platform_info.h"

namespace nerova {
namespace {

std::string_view system_name(PlatformSystem system) { return system == PlatformSystem::Linux ? "linux" : "windows"; }

std::string_view desktop_name(Desktop desktop) {
    switch (desktop) {
        case Desktop::Gnome: return "gnome";
        case Desktop::Kde: return "kde";
        // Shares the final return, which also covers a value outside the enumeration.
        case Desktop::Other: break;
    }
    return "other";
}

}  // namespace

Json platform_info_json(const PlatformInfo& info) {
    Json answer = Json::object();
    answer["system"] = system_name(info.system);
    answer["desktop"] = desktop_name(info.desktop);
    return answer;
}

void register_platform_command(CommandTable& table, PlatformInfo info) {
    table.add("platform_info", {}, [info](const DecodedArgs&) { return Result<Json>(platform_info_json(info)); });
}

}  // namespace nerova
