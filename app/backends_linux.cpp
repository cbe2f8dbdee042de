#include "actions/dbus_booster.h"
#include "actions/linux_action_runner.h"
#include "app/backends.h"
#include "build_settings.h"
#include "integration/autostart_entry.h"
#include "integration/gio_link_opener.h"
#include "keeper/client/keeper_client.h"
#include "monitoring/known_games.h"
#include "monitoring/metrics_reader.h"

namespace nerova {
namespace {

std::vector<std::uint32_t> running_game_ids(const std::string& process_name) {
    const auto reader = make_system_metrics_reader();
    return game_process_ids(reader->processes(), process_name);
}

}  // namespace

// power-profiles-daemon and GameMode for the boost, the desktop's panels and
// tools for the actions, an XDG autostart entry, GIO for links and the
// window's chooser for the picker.
Backends native_backends(const BackendParts& parts) {
    LinuxSystem system = this_linux_system();
    const Desktop desktop = desktop_from(system.current_desktop());
    return {nullptr,
            std::make_unique<DbusBooster>(dbus_boost_services(running_game_ids)),
            std::make_unique<LinuxActionRunner>(parts.runner, std::move(system)),
            std::make_unique<AutostartEntry>(),
            std::make_unique<GioLinkOpener>(build::kCommunityInvitePrefix),
            std::make_unique<ChooserPicker>(parts.choose_file),
            PlatformInfo{PlatformSystem::Linux, desktop},
            nullptr,
            nullptr,
            nullptr};
}

// The keeper boosts with the implementation the window picked, and says
// in the journal what its boost changed.
std::unique_ptr<BoostControl> keeper_boost(BackendChoice choice, const BackendParts& parts) {
    std::vector<std::string> arguments;
    if (choice == BackendChoice::Windows) arguments.emplace_back("--windows-backends");
    if (!parts.journal_file.empty()) {
        arguments.emplace_back("--journal");
        arguments.push_back(parts.journal_file.string());
    }
    return std::make_unique<KeeperClient>(parts.runner, parts.keeper, std::move(arguments));
}

bool keeper_holds_boost(const BackendParts& parts) { return !parts.keeper.empty() && keeper_answers(); }

std::filesystem::path keeper_beside(const std::filesystem::path& own_executable) {
    return own_executable.parent_path() / kKeeperProgramName;
}

}  // namespace nerova
