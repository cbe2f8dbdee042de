// The boost keeper on Windows: a windowless program of its own, started by
// the window's first boost, that holds the power plan and gives it back
// when the game ends, whatever the window does.
// Usage: nerova_keeper.exe [--watch] [--windows-backends] [--journal PATH]
// --watch: started at login to watch for the games the player chose (kept
// beside the journal); leaves at once when none is chosen.
// --windows-backends is accepted for the same command line as elsewhere:
// the Windows programs are the only boost here.
// --journal: the journal of changes, where the boost keeps the user's plan
// across a crash.
// Exit 0 when done or when another keeper already runs.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "base/windows_text.h"
#include "keeper/common/keeper_place.h"
#include "keeper/daemon/auto_boost_store.h"
#include "keeper/daemon/booster_choice.h"
#include "keeper/daemon/game_watch.h"
#include "keeper/daemon/keeper_server.h"

namespace {

std::vector<std::wstring> arguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> out;
    if (argv == nullptr) return out;
    for (int at = 1; at < count; ++at) out.emplace_back(argv[at]);
    LocalFree(argv);
    return out;
}

// Nothing of ours keeps a folder busy: the system folder is current.
void leave_current_folder() {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length > 0 && length < folder.size()) {
        folder.resize(length);
        SetCurrentDirectoryW(folder.c_str());
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace nerova;
    const std::vector<std::wstring> words = arguments();
    std::filesystem::path journal_file;
    bool watch = false;
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (words[at] == L"--windows-backends") continue;
        if (words[at] == L"--watch") {
            watch = true;
            continue;
        }
        if (words[at] == L"--journal" && at + 1 < words.size()) {
            journal_file = std::filesystem::path(words[++at]);
        } else {
            std::fprintf(stderr, "usage: nerova_keeper [--watch] [--windows-backends] [--journal PATH]\n");
            return 2;
        }
    }
    leave_current_folder();

    const Result<KeeperPipe> names = this_user_keeper_pipe();
    if (!names.ok()) {
        std::fprintf(stderr, "nerova_keeper: %s\n", names.error().c_str());
        return 1;
    }
    const std::unique_ptr<Booster> booster = make_booster(BoostSystem::Native, system_runner(), journal_file);
    return run_keeper(*booster, running_game_processes, names.value(), keeper_auto_boost_parts(journal_file, watch));
}
