#pragma once
// The journal's file: lines appended by any of our processes at once, each
// in one write and flushed to the disk before the call returns.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nerova {

// Appends `line` and a line break in one write (the file opened for
// appending, so two processes never overwrite each other), then flushes it.
// Error text: the system's reason.
Result<void> append_journal_line(const std::filesystem::path& file, std::string_view line);

// Every line of the file; none when it is missing or unreadable.
std::vector<std::string> read_journal_lines(const std::filesystem::path& file);

}  // namespace nerova
