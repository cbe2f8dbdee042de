#pragma once
// Writing a file so that, once the call returns, a crash or a power cut
// leaves either the whole new contents or the old file, never a part; and
// appending lines that any of our processes may append at once.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nerova {

// Written beside `file`, flushed to the disk, renamed over it, and the
// folder flushed too. Error text: the system's reason.
Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents);

// Appends `line` and a line break in one write (the file opened for
// appending, so two processes never overwrite each other), then flushes it.
// Error text: the system's reason.
Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line);

// Every non-empty line of the file, without its line break; none when it is
// missing or unreadable.
std::vector<std::string> read_lines(const std::filesystem::path& file);

}  // namespace nerova
