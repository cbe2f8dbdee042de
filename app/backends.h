#pragma once
// The implementation of each system concept the commands run over (the
// optimization actions, start at login, links, the game picker), picked once
// at start-up and owned by it, and the client of the keeper, which alone
// holds the boost.

#include <filesystem>
#include <memory>

#include "base/hidden_command_runner.h"
#include "boost/boost_control.h"
#include "integration/chooser_picker.h"
#include "integration/game_picker.h"
#include "integration/link_opener.h"
#include "integration/login_entry.h"
#include "journal/journal.h"
#include "monitoring/platform_info.h"
#include "optimizations/action_result.h"
#include "optimizations/action_runner.h"
#include "optimizations/setting_access.h"
#include "sessions/session_store.h"
#include "undo/change_undo.h"

namespace nerova {

// Native: this system's own means. Windows: the Windows programs, started
// through the runner on any system (how their fakes check them here).
enum class BackendChoice { Native, Windows };

struct Backends {
    // The journal of changes the others write to (in memory when the parts
    // name no file).
    std::unique_ptr<Journal> journal = nullptr;
    std::unique_ptr<ActionRunner> actions = nullptr;
    std::unique_ptr<LoginEntry> login_entry = nullptr;
    std::unique_ptr<LinkOpener> links = nullptr;
    std::unique_ptr<GamePicker> picker = nullptr;
    // What the page is told it runs on: the system these implementations
    // act on, so the Windows ones keep the Windows texts on any system.
    PlatformInfo platform{};
    // The boost as the keeper holds it.
    std::unique_ptr<BoostControl> boost = nullptr;
    // How the journal's changes are given back.
    std::unique_ptr<SettingAccess> settings = nullptr;
    std::unique_ptr<ChangeUndo> undo = nullptr;
    // The game sessions the keeper measured, beside the journal (none kept
    // when the journal is in memory).
    std::unique_ptr<SessionStore> sessions = nullptr;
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

// With the actions and the start-at-login switch journaled, the undo over
// them, and `boost`: the keeper's at `parts.keeper` when none is given
// (tests give an in-process keeper).
Backends pick_backends(BackendChoice choice, const BackendParts& parts, std::unique_ptr<BoostControl> boost = {});

// The boost kept by the keeper at `parts.keeper` (backends_linux.cpp,
// backends_windows.cpp).
std::unique_ptr<BoostControl> keeper_boost(BackendChoice choice, const BackendParts& parts);

// A keeper runs: it holds the boost, undid what a previous run left at its
// own start, and appends to the journal.
bool keeper_runs(const BackendParts& parts);

// The keeper beside the executable at `own_executable`.
std::filesystem::path keeper_beside(const std::filesystem::path& own_executable);

}  // namespace nerova
