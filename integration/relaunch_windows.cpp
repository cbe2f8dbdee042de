#include "integration/relaunch_windows.h"

#include "actions/windows_command_line.h"
#include "host/windows_handle.h"
#include "host/windows_text.h"
#include "integration/own_executable.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace nerova {
namespace {

std::vector<std::string> own_arguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (argv == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(to_utf8(argv[i]));
    }
    LocalFree(argv);
    return arguments;
}

}  // namespace

bool start_new_instance() {
    const auto path = own_executable_path();
    if (!std::holds_alternative<std::string>(path)) {
        return false;
    }
    const std::string& executable = std::get<std::string>(path);
    const std::wstring application = to_wide(executable);
    std::wstring command_line = to_wide(windows_command_line(executable, own_arguments()));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        nullptr, nullptr, &startup, &info)) {
        return false;
    }
    // The new instance lives on its own; we only let go of it.
    UniqueHandle process{info.hProcess};
    UniqueHandle thread{info.hThread};
    return true;
}

}  // namespace nerova
