// Program entry on Windows: the start-up sequence up to the web view. The
// WebView2 shell needs its SDK, which this build does not have, so after the
// runtime check start-up ends as a failed web-view creation does.

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_identity.h"
#include "app/missing_runtime_dialog.h"
#include "app/power_plan_recovery.h"
#include "app/webview2_runtime.h"

namespace {

// A windowed program has no console: this is seen only where stderr is redirected.
int fail_start(const std::string& description) {
    const std::string line = std::string(nerova::product::kShortName) + " error: " + description + "\n";
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    return nerova::identity::kFatalExitStatus;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything else can fail: a boost the last run left is undone.
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local != nullptr && *local != L'\0') {
        const std::filesystem::path data = std::filesystem::path(local) / L"NerovaFrameforge";
        (void)nerova::recover_power_plan(nerova::system_runner(), nerova::saved_power_scheme(), data);
    }
    if (!nerova::webview2_runtime_available()) {
        nerova::show_missing_runtime_dialog();
        return fail_start("Could not find the WebView2 Runtime.");
    }
    return fail_start("the WebView2 shell is not part of this build");
}
