/*
 * Asks Windows for the path of the running module, doubling the buffer until the name fits, and
 * returns it as UTF-8.
 */
#include <windows.h>

#include "base/windows_text.h"
#include "integration/own_executable.h"

namespace nerova {

Result<std::string, StartFailure> own_executable_path() {
    // Long paths exceed MAX_PATH: grow until the whole name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // Cleared first, because a stale ERROR_INSUFFICIENT_BUFFER would make a name that fits
        // look cut.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        const DWORD error = GetLastError();
        if (length == 0) {
            return failure(StartFailure{static_cast<int>(error), windows_error_message(error)});
        }
        if (length < buffer.size() && error != ERROR_INSUFFICIENT_BUFFER) {
            buffer.resize(length);
            return to_utf8(buffer);
        }
        // The sizes double from 260 up to 33280, the last one tried before giving up.
        if (buffer.size() >= 32768) {
            return failure(StartFailure{static_cast<int>(ERROR_INSUFFICIENT_BUFFER),
                                        windows_error_message(ERROR_INSUFFICIENT_BUFFER)});
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace nerova
