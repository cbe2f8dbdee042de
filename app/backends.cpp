#include "app/backends.h"

#include <utility>

#include "actions/powercfg_booster.h"
#include "actions/windows_action_runner.h"
#include "build_settings.h"
#include "integration/powershell_picker.h"
#include "integration/run_key_entry.h"
#include "integration/rundll32_link_opener.h"

namespace nerova {

Backends windows_backends(const BackendParts& parts, ToolStarter start_tool) {
    return {std::make_unique<PowercfgBooster>(parts.runner, parts.plan_file),
            std::make_unique<WindowsActionRunner>(parts.runner, std::move(start_tool)),
            std::make_unique<RunKeyEntry>(parts.runner),
            std::make_unique<Rundll32LinkOpener>(parts.runner, build::kCommunityInvitePrefix),
            std::make_unique<PowerShellPicker>(parts.runner),
            PlatformInfo{PlatformSystem::Windows, Desktop::Other},
            nullptr};
}

Backends pick_backends(BackendChoice choice, const BackendParts& parts) {
    Backends backends = choice == BackendChoice::Windows ? windows_backends(parts) : native_backends(parts);
    if (!parts.keeper.empty()) backends.boost = keeper_boost(choice, parts);
    if (!backends.boost) backends.boost = std::make_unique<InProcessBoost>(*backends.booster);
    return backends;
}

}  // namespace nerova
