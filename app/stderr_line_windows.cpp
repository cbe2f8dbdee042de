/*
 * Joins text and newline so that one WriteFile call carries the whole line.
 */
#include <windows.h>

#include <string>

#include "app/stderr_line.h"

namespace nerova {

void write_stderr_line(std::string_view text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // Null means the process has no standard error; the line is dropped.
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
    const std::string line = std::string(text) + "\n";
    DWORD written = 0;
    WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace nerova
