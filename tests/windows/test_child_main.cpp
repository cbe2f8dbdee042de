// A small console program the Windows tests start through the real runner.
//   args                 prints each argument as CommandLineToArgvW split it, UTF-8, NUL after each
//   handle-named VALUE   prints the kernel object name of handle VALUE in this
//                        process, or nothing when VALUE is no named handle
//   read-stdin           reads standard input to its end and tells how much came
//   flood N              writes N MiB to stdout and N MiB to stderr, interleaved
//   window-texts TITLE   waits (up to a minute) for a dialog box with that title,
//                        then prints the text of each of its child windows
//   relaunch-once FILE   starts itself again through start_own_executable; the
//                        second instance writes its arguments to FILE
//   sleep SECONDS        stays that long, doing nothing (a game, for the keeper)

#include <windows.h>

#include <shellapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/windows_text.h"
#include "integration/relaunch.h"

namespace {

std::vector<std::string> arguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(nerova::to_utf8(argv[i]));
    }
    LocalFree(argv);
    return out;
}

void write_all(HANDLE handle, const std::string& bytes) {
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

BOOL CALLBACK print_child_text(HWND child, LPARAM) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
    if (!text.empty()) {
        write_all(GetStdHandle(STD_OUTPUT_HANDLE), nerova::to_utf8(text) + "\n");
    }
    return TRUE;
}

int print_window_texts(const std::string& title) {
    const std::wstring wide_title = nerova::to_wide(title);
    for (int attempt = 0; attempt < 600; ++attempt) {
        // A dialog becomes visible once all of its controls exist.
        // Dialog boxes only: a program's main window may carry the same title.
        HWND window = FindWindowW(L"#32770", wide_title.c_str());
        if (window != nullptr && IsWindowVisible(window)) {
            EnumChildWindows(window, print_child_text, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

}  // namespace

int main() {
    const auto args = arguments();
    if (args.size() < 2) {
        return 64;
    }
    const std::string& mode = args[1];
    if (mode == "args") {
        std::string out;
        for (std::size_t i = 2; i < args.size(); ++i) {
            out += args[i];
            out.push_back('\0');
        }
        write_all(GetStdHandle(STD_OUTPUT_HANDLE), out);
        return 0;
    }
    if (mode == "handle-named" && args.size() == 3) {
        const auto handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(args[2])));
        alignas(OBJECT_NAME_INFORMATION) unsigned char buffer[2048] = {};
        ULONG length = 0;
        if (NtQueryObject(handle, ObjectNameInformation, buffer, sizeof(buffer), &length) >= 0) {
            const auto* name = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer);
            write_all(GetStdHandle(STD_OUTPUT_HANDLE),
                      nerova::to_utf8(std::wstring_view(name->Name.Buffer, name->Name.Length / sizeof(wchar_t))));
        }
        return 0;
    }
    if (mode == "read-stdin") {
        std::size_t total = 0;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
            total += got;
        }
        write_all(GetStdHandle(STD_OUTPUT_HANDLE), "read " + std::to_string(total) + " bytes");
        return 0;
    }
    if (mode == "flood" && args.size() == 3) {
        const int mebibytes = std::stoi(args[2]);
        const std::string out_chunk(1024, 'o');
        const std::string err_chunk(1024, 'e');
        for (int i = 0; i < mebibytes * 1024; ++i) {
            write_all(GetStdHandle(STD_OUTPUT_HANDLE), out_chunk);
            write_all(GetStdHandle(STD_ERROR_HANDLE), err_chunk);
        }
        return 0;
    }
    if (mode == "sleep" && args.size() == 3) {
        Sleep(static_cast<DWORD>(std::stoul(args[2])) * 1000);
        return 0;
    }
    if (mode == "window-texts" && args.size() == 3) {
        return print_window_texts(args[2]);
    }
    if (mode == "relaunch-once" && args.size() >= 3) {
        if (GetEnvironmentVariableW(L"NEROVA_TEST_RELAUNCHED", nullptr, 0) == 0) {
            SetEnvironmentVariableW(L"NEROVA_TEST_RELAUNCHED", L"1");
            return nerova::start_own_executable(nerova::own_command_line()) ? 0 : 1;
        }
        // Written aside, then renamed: the test never sees half a file.
        const std::filesystem::path target(nerova::to_wide(args[2]));
        auto partial = target;
        partial += L".partial";
        {
            std::ofstream file(partial, std::ios::binary);
            for (std::size_t i = 1; i < args.size(); ++i) {
                file << args[i] << '\n';
            }
        }
        std::filesystem::rename(partial, target);
        return 0;
    }
    return 64;
}
