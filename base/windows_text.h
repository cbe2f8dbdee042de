#pragma once
// UTF-8 <-> UTF-16 for Win32 calls, and the system's text for an error code.
// Windows builds only (windows_text_windows.cpp).

#include <string>
#include <string_view>
#include <system_error>

namespace nerova {

std::wstring to_wide(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::wstring_view wide);
// FormatMessageW's text for a system error code, without its trailing line break.
std::string windows_error_message(unsigned long code);
// An error code's text in UTF-8: the system's errors through FormatMessageW,
// since std::error_code::message() gives them in the ANSI code page.
std::string windows_error_text(const std::error_code& error);

}  // namespace nerova
