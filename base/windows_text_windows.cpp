/*
 * Converts text between UTF-8 and UTF-16 and turns error codes into UTF-8 messages. Both
 * converters call their Win32 function twice, first to measure, then to fill a string of exactly
 * that size. Codes of the system category go through FormatMessageW and to_utf8; other categories
 * keep their own message.
 */
#include <windows.h>

#include "base/windows_text.h"

namespace nerova {

std::wstring to_wide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    // The view need not end in a null, so its length is passed, and the measured size counts no
    // terminator either: the two bytes of "é" need one wide character.
    const int size = static_cast<int>(utf8.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), needed);
    return wide;
}

std::string to_utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

std::string windows_error_message(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        return "Unknown error";
    }
    // Copied before LocalFree, because FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the
    // buffer and leaves freeing it to the caller.
    std::wstring text(buffer, length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return to_utf8(text);
}

std::string windows_error_text(const std::error_code& error) {
    if (error.category() == std::system_category())
        return windows_error_message(static_cast<unsigned long>(error.value()));
    return error.message();
}

}  // namespace nerova
