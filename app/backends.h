#pragma once
// The implementation of each system concept the commands run over (the
// boost, the optimization actions, start at login, links, the game picker),
// picked once at start-up and owned by it.

#include <filesystem>
#include <memory>

#include "actions/action_result.h"
#include "actions/action_runner.h"
#include "actions/boost_control.h"
#include "actions/booster.h"
#include "actions/change_undo.h"
#include "actions/journal.h"
#include "actions/setting_access.h"
#include "base/hidden_command_runner.h"
#include "integration/chooser_picker.h"
#include "integration/game_picker.h"
#include "integration/link_opener.h"
#include "integration/login_entry.h"
#include "integration/platform_info.h"

namespace nerova {

// Native: this system's own means. Windows: the Windows programs, started
// through the runner on any system (how their fakes check them here).
enum class BackendChoice { Native, Windows };

struct Backends {
    // The journal of changes the others write to (in memory when the parts
    // name no file).
    std::unique_ptr<Journal> journal;
    // This system's boost; what the commands use is `boost`, which keeps it
    // in the keeper where there is one, or in this process over `booster`.
    std::unique_ptr<Booster> booster;
    std::unique_ptr<ActionRunner> actions;
    std::unique_ptr<LoginEntry> login_entry;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<GamePicker> picker;
    // What the page is told it runs on: the system these implementations
    // act on, so the Windows ones keep the Windows texts on any system.
    PlatformInfo platform;
    std::unique_ptr<BoostControl> boost;
    // How the journal's changes are given back.
    std::unique_ptr<SettingAccess> settings;
    std::unique_ptr<ChangeUndo> undo;
};

// What the implementations are made from. `journal_file` is the journal of
// changes, where the Windows booster also keeps the user's power plan across
// a crash; empty keeps both in memory only. `choose_file` is the window's
// chooser, for a native picker that uses one. `keeper` is the keeper
// program's full path: the boost is kept there; empty keeps it in this
// process.
struct BackendParts {
    HiddenCommandRunner& runner;
    std::filesystem::path journal_file;
    ChooseFile choose_file;
    std::filesystem::path keeper;
};

// The Windows programs through the runner (backends.cpp); tools through
// `start_tool` when given.
Backends windows_backends(const BackendParts& parts, ToolStarter start_tool = {});

// This system's own (backends_linux.cpp, backends_windows.cpp).
Backends native_backends(const BackendParts& parts);

// With `boost` set: the keeper's when `parts.keeper` is given, else the
// in-process one; with the actions and the start-at-login switch journaled,
// and the undo over them.
Backends pick_backends(BackendChoice choice, const BackendParts& parts);

// The boost kept by the keeper at `parts.keeper` (backends_linux.cpp,
// backends_windows.cpp).
std::unique_ptr<BoostControl> keeper_boost(BackendChoice choice, const BackendParts& parts);

// A keeper runs: it holds the boost, and undid what a previous run left at
// its own start.
bool keeper_holds_boost(const BackendParts& parts);

// The keeper beside the executable at `own_executable`.
std::filesystem::path keeper_beside(const std::filesystem::path& own_executable);

}  // namespace nerova
