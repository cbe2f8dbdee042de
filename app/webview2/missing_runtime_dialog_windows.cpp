/*
 * Tells the user that the WebView2 runtime is missing and where to get it.
 * show_missing_runtime_dialog prepares COM on the calling thread, shows a task dialog whose
 * callback opens the clicked link, and turns to a plain message box if the task dialog fails. It
 * blocks until the box is closed.
 */
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "app/webview2/missing_runtime_dialog.h"

namespace nerova {
namespace {

// Used by the plain message box only. kContent spells the address out again, so a change has to be
// made in both.
constexpr const wchar_t* kDownloadPage = L"https://developer.microsoft.com/en-us/microsoft-edge/webview2/";

// The A tag becomes a link only with TDF_ENABLE_HYPERLINKS set; its HREF value is what the
// callback receives in lparam.
constexpr const wchar_t* kContent =
    L"Could not find the WebView2 Runtime.\n\n"
    L"Make sure it is installed or download it from "
    L"<A HREF=\"https://developer.microsoft.com/en-us/microsoft-edge/webview2/\">"
    L"https://developer.microsoft.com/en-us/microsoft-edge/webview2/</A>\n\n"
    L"You may have it installed on another user account, but it is not available for this one.";

HRESULT CALLBACK on_dialog_event(HWND, UINT notification, WPARAM, LPARAM lparam, LONG_PTR) {
    if (notification == TDN_HYPERLINK_CLICKED) {
        // Only our own link can be clicked; the system's default handler opens it.
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(lparam), nullptr, nullptr, SW_SHOWNORMAL);
    }
    // S_OK lets the dialog go on as usual; S_FALSE in answer to a button click would keep it open.
    return S_OK;
}

}  // namespace

void show_missing_runtime_dialog() {
    // ShellExecuteW may pass the link to shell extensions that need COM in a single-threaded
    // apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = nullptr;
    config.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = L"Error";
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = kContent;
    config.pfCallback = on_dialog_event;
    int pressed = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) {
        // Without Common Controls 6 the same words still reach the user.
        const std::wstring plain = std::wstring(
                                       L"Could not find the WebView2 Runtime.\n\nMake sure it is installed or "
                                       L"download it from ") +
                                   kDownloadPage +
                                   L"\n\nYou may have it installed on another user account, but it is not available "
                                   L"for this one.";
        MessageBoxW(nullptr, plain.c_str(), L"Error", MB_OK | MB_ICONERROR);
    }

    // S_FALSE, meaning COM was already initialised on this thread, counts as success too and needs
    // its matching CoUninitialize. A failure such as RPC_E_CHANGED_MODE must not be balanced.
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

}  // namespace nerova
