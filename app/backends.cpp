/*
 * Assembles the implementations for the chosen system, then wraps the login entry and the actions
 * so that they work with the journal. The boost must be in place before the wrapping, because the
 * undo is built over it.
 */
#include "app/backends.h"

#include <utility>

#include "build_settings.h"
#include "integration/journaled_login_entry.h"
#include "integration/powershell_picker.h"
#include "integration/run_key_entry.h"
#include "integration/rundll32_link_opener.h"
#include "optimizations/journaled_actions.h"
#include "optimizations/windows_action_runner.h"

namespace nerova {

Backends windows_backends(const BackendParts& parts, ToolStarter start_tool) {
    return {.actions = std::make_unique<WindowsActionRunner>(parts.runner, std::move(start_tool)),
            .login_entry = std::make_unique<RunKeyEntry>(parts.runner),
            .links = std::make_unique<Rundll32LinkOpener>(parts.runner, build::kCommunityInvitePrefix),
            .picker = std::make_unique<PowerShellPicker>(parts.runner),
            .platform = PlatformInfo{PlatformSystem::Windows, Desktop::Other}};
}

namespace {

void journal_changes(Backends& backends, const BackendParts& parts) {
    // Made first, since the wrappers and the undo are given a reference to it. It lives on the
    // heap, so its address holds when the Backends value is moved.
    backends.journal = std::make_unique<Journal>(parts.journal_file);
    auto login = std::make_unique<JournaledLoginEntry>(std::move(backends.login_entry), *backends.journal);
    // Moving the owning pointer leaves the wrapper where it is, so this reference stays good. The
    // switch below acts on the inner entry directly and so does not pass through the journaling
    // wrapper.
    LoginEntry& entry = login->inner();
    backends.login_entry = std::move(login);
    const LoginSwitch login_switch{[&entry] { return entry.enabled(); }, [&entry](bool on) { return entry.set(on); }};
    // Decided by the system the backends act on, not the one running the program: the Windows
    // choice gets Windows settings anywhere.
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

Backends pick_backends(BackendChoice choice, const BackendParts& parts, std::unique_ptr<BoostControl> boost) {
    Backends backends = choice == BackendChoice::Windows ? windows_backends(parts) : native_backends(parts);
    backends.boost = boost ? std::move(boost) : keeper_boost(choice, parts);
    journal_changes(backends, parts);
    // An in-memory journal has no folder, so the store gets an empty path; otherwise the bare file
    // name would land in the working directory.
    backends.sessions = std::make_unique<SessionStore>(
        parts.journal_file.empty() ? std::filesystem::path() : parts.journal_file.parent_path() / kSessionsFileName);
    return backends;
}

}  // namespace nerova
