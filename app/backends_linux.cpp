#include "app/backends.h"
#include "base/utf8_path.h"
#include "build_settings.h"
#include "integration/autostart_entry.h"
#include "integration/gio_link_opener.h"
#include "keeper/client/keeper_client.h"
#include "optimizations/linux_action_runner.h"

namespace nerova {

// The desktop's panels and tools for the actions, an XDG autostart entry,
// GIO for links and the window's chooser for the picker.
Backends native_backends(const BackendParts& parts) {
    LinuxSystem system = this_linux_system();
    const Desktop desktop = desktop_from(system.current_desktop());
    return {.actions = std::make_unique<LinuxActionRunner>(parts.runner, std::move(system)),
            .login_entry = std::make_unique<AutostartEntry>(),
            .links = std::make_unique<GioLinkOpener>(build::kCommunityInvitePrefix),
            .picker = std::make_unique<ChooserPicker>(parts.choose_file),
            .platform = PlatformInfo{PlatformSystem::Linux, desktop}};
}

// The keeper boosts with the implementation the window picked, and says
// in the journal what its boost changed.
std::unique_ptr<BoostControl> keeper_boost(BackendChoice choice, const BackendParts& parts) {
    std::vector<std::string> arguments;
    if (choice == BackendChoice::Windows) arguments.emplace_back("--windows-backends");
    if (!parts.journal_file.empty()) {
        arguments.emplace_back("--journal");
        arguments.push_back(utf8_from_path(parts.journal_file));
    }
    return std::make_unique<KeeperClient>(parts.runner, parts.keeper, std::move(arguments));
}

bool keeper_runs(const BackendParts& parts) { return !parts.keeper.empty() && keeper_answers(); }

std::filesystem::path keeper_beside(const std::filesystem::path& own_executable) {
    return own_executable.parent_path() / kKeeperProgramName;
}

}  // namespace nerova
