#include "app/backends.h"

#include <utility>

#include "actions/journaled_actions.h"
#include "actions/powercfg_booster.h"
#include "actions/windows_action_runner.h"
#include "build_settings.h"
#include "integration/journaled_login_entry.h"
#include "integration/powershell_picker.h"
#include "integration/run_key_entry.h"
#include "integration/rundll32_link_opener.h"

namespace nerova {

Backends windows_backends(const BackendParts& parts, ToolStarter start_tool) {
    return {nullptr,
            std::make_unique<PowercfgBooster>(parts.runner, parts.journal_file),
            std::make_unique<WindowsActionRunner>(parts.runner, std::move(start_tool)),
            std::make_unique<RunKeyEntry>(parts.runner),
            std::make_unique<Rundll32LinkOpener>(parts.runner, build::kCommunityInvitePrefix),
            std::make_unique<PowerShellPicker>(parts.runner),
            PlatformInfo{PlatformSystem::Windows, Desktop::Other},
            nullptr,
            nullptr,
            nullptr};
}

namespace {

void journal_changes(Backends& backends, const BackendParts& parts) {
    backends.journal = std::make_unique<Journal>(parts.journal_file);
    auto login = std::make_unique<JournaledLoginEntry>(std::move(backends.login_entry), *backends.journal);
    LoginEntry& entry = login->inner();
    backends.login_entry = std::move(login);
    const LoginSwitch login_switch{[&entry] { return entry.enabled(); }, [&entry](bool on) { return entry.set(on); }};
    const bool windows = backends.platform.system == PlatformSystem::Windows;
    if (windows) {
        backends.settings = std::make_unique<WindowsSettings>(parts.runner, login_switch);
    } else {
        backends.settings = std::make_unique<LinuxSettings>(parts.runner, login_switch);
    }
    backends.actions = std::make_unique<JournaledActions>(std::move(backends.actions),
                                                          windows ? ActionSystem::Windows : ActionSystem::Linux,
                                                          *backends.settings, *backends.journal);
    backends.undo = std::make_unique<ChangeUndo>(*backends.journal, *backends.settings, *backends.boost);
}

}  // namespace

Backends pick_backends(BackendChoice choice, const BackendParts& parts) {
    Backends backends = choice == BackendChoice::Windows ? windows_backends(parts) : native_backends(parts);
    if (!parts.keeper.empty()) backends.boost = keeper_boost(choice, parts);
    if (!backends.boost) backends.boost = std::make_unique<InProcessBoost>(*backends.booster);
    journal_changes(backends, parts);
    return backends;
}

}  // namespace nerova
