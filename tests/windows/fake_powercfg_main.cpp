// A stand-in for powercfg.exe under wine (which has none), copied into the
// system folder by the keeper's tests.
//   /getactivescheme   prints NEROVA_FAKE_POWERCFG_PLAN's GUID as the active plan
//   /list              prints that plan alone, as a laptop offering only Balanced
//   /setactive PLAN    exits 1 when PLAN is NEROVA_FAKE_POWERCFG_MISSING
// Every call appends its arguments, blank-separated, as one line to
// NEROVA_FAKE_POWERCFG_LOG. Exits 0 otherwise.

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "base/unique_handle.h"
#include "base/windows_text.h"

namespace {

std::wstring variable(const wchar_t* name) {
    std::wstring value(1024, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

void write_all(HANDLE handle, const std::string& bytes) {
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return 1;
    std::string line;
    for (int at = 1; at < count; ++at) {
        if (at > 1) line += ' ';
        line += nerova::to_utf8(argv[at]);
    }
    const bool query = count == 2 && std::wstring(argv[1]) == L"/getactivescheme";
    const bool list = count == 2 && std::wstring(argv[1]) == L"/list";
    const std::wstring missing = variable(L"NEROVA_FAKE_POWERCFG_MISSING");
    const bool refused = count == 3 && std::wstring(argv[1]) == L"/setactive" && !missing.empty() && argv[2] == missing;
    LocalFree(argv);

    if (const std::wstring log = variable(L"NEROVA_FAKE_POWERCFG_LOG"); !log.empty()) {
        const nerova::UniqueHandle file(CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) write_all(file.get(), line + "\n");
    }
    const std::string plan_line = "Power Scheme GUID: " + nerova::to_utf8(variable(L"NEROVA_FAKE_POWERCFG_PLAN"));
    if (query) write_all(GetStdHandle(STD_OUTPUT_HANDLE), plan_line + "  (Mine)\r\n");
    if (list) {
        write_all(GetStdHandle(STD_OUTPUT_HANDLE),
                  "Existing Power Schemes (* Active)\r\n-----------------------------------\r\n" + plan_line +
                      "  (Balanced) *\r\n");
    }
    return refused ? 1 : 0;
}
