#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "base/windows_command_line.h"
#include "base/windows_text.h"
#include "integration/own_executable.h"
#include "integration/relaunch.h"

namespace nerova {

std::vector<std::string> own_command_line() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> words;
    if (argv == nullptr) {
        return words;
    }
    for (int i = 0; i < count; ++i) {
        words.push_back(to_utf8(argv[i]));
    }
    LocalFree(argv);
    return words;
}

void let_next_instance_take_foreground() {
    // Only the foreground process may hand the foreground on: once our
    // window is gone it no longer is, so any process may take it now.
    AllowSetForegroundWindow(ASFW_ANY);
}

bool start_own_executable(const std::vector<std::string>& command_line) {
    const auto path = own_executable_path();
    if (!path.ok()) {
        return false;
    }
    const std::string& executable = path.value();
    const std::wstring application = to_wide(executable);
    // The name this instance was started by is replaced by its full path.
    const std::vector<std::string> arguments(command_line.begin() + (command_line.empty() ? 0 : 1), command_line.end());
    std::wstring windows_line = to_wide(windows_command_line(executable, arguments));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(application.c_str(), windows_line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        nullptr, nullptr, &startup, &info)) {
        return false;
    }
    // The new instance lives on its own; we only let go of it.
    UniqueHandle process{info.hProcess};
    UniqueHandle thread{info.hThread};
    return true;
}

}  // namespace nerova
