/*
 * Turns a program name and its arguments into one ShellExecuteExW request, and reports success or
 * the Windows error code with its text. The name is resolved against the system folder and the
 * arguments are quoted and joined into one string. The owner window comes from a shared atomic, so
 * it may be set on another thread. Nothing waits for the tool to end.
 */
#include <objbase.h>

#include <atomic>

#include "base/shell_tool_starter.h"
#include "base/system_program_path.h"
#include "base/windows_command_line.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

std::atomic<HWND> owner_window{nullptr};

std::string system_folder_text() {
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    // When the buffer is too small the call returns the size needed, so a length that does not fit
    // is a failure. The empty result makes system_program_path return the name as given.
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    return to_utf8(path);
}

std::string joined_arguments(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) {
        if (!joined.empty()) joined += ' ';
        joined += quote_windows_argument(arg);
    }
    return joined;
}

// Balances a successful CoInitializeEx on this thread.
class ComOnThisThread {
public:
    ComOnThisThread()
        : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComOnThisThread() {
        // S_FALSE, for COM already initialised on this thread, counts as success and needs
        // balancing too; a thread in another mode fails and must not be balanced.
        if (initialised_) CoUninitialize();
    }
    ComOnThisThread(const ComOnThisThread&) = delete;
    ComOnThisThread& operator=(const ComOnThisThread&) = delete;

private:
    bool initialised_;
};

}  // namespace

void set_tool_owner(HWND window) { owner_window.store(window); }

HWND tool_owner() { return owner_window.load(); }

Result<void, StartFailure> shell_open_tool(const std::string& program, const std::vector<std::string>& args,
                                           ShellExecuteFunction execute) {
    const ComOnThisThread com;
    const std::wstring file = to_wide(system_program_path(program, system_folder_text()));
    const std::wstring parameters = to_wide(joined_arguments(args));

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // No error dialog of the shell's own: the page shows the reason.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = tool_owner();
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    // `info` only borrows these texts, so `file` and `parameters` must outlive the call to
    // execute.
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!execute(&info)) {
        // Read at once, before another call can replace it.
        const DWORD code = GetLastError();
        return failure(StartFailure{static_cast<int>(code), windows_error_message(code)});
    }
    // The tool runs on, owing us nothing.
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    return {};
}

}  // namespace nerova
