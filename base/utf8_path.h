#pragma once
// Paths made from our UTF-8 text and back. A narrow std::string handed to
// std::filesystem::path is read in the ANSI code page on Windows ("é" turns
// into "Ã©"), so every path made from text goes through its UTF-8 form.

#include <filesystem>
#include <string>
#include <string_view>

namespace nerova {

std::filesystem::path path_from_utf8(std::string_view text);
std::string utf8_from_path(const std::filesystem::path& path);

}  // namespace nerova
