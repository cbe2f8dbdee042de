// Program entry on Windows: the runtime check with its dialog, this system's
// folders, command line and file chooser, then the start-up both systems share. Exit 0 on
// close (and after a restart), 101 when the web view cannot be made.

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "app/app_identity.h"
#include "app/program.h"
#include "app/stderr_line.h"
#include "app/storage_folders.h"
#include "app/webview2/file_chooser.h"
#include "app/webview2/missing_runtime_dialog.h"
#include "app/webview2/webview2_runtime.h"
#include "base/windows_text.h"
#include "integration/relaunch.h"

namespace {

std::string local_app_data() {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = nerova::to_utf8(path);
    }
    CoTaskMemFree(path);
    if (!folder.empty()) return folder;
    // A profile without its known folder still gets a folder it can write.
    wchar_t temporary[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    return nerova::to_utf8(std::wstring_view(temporary, length));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace nerova;
    if (!webview2_runtime_available()) {
        show_missing_runtime_dialog();
        write_stderr_line(std::string(product::kShortName) + " error: Could not find the WebView2 Runtime.");
        return identity::kFatalExitStatus;
    }
    ProgramStart start;
    start.command_line = own_command_line();
    start.folders = windows_storage_folders(local_app_data());
    // WebDriver drives only the WebKitGTK window.
    start.allow_automation = false;
    start.file_chooser = [] { return choose_game_file(); };
    return run_program(start);
}
