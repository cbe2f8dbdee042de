#pragma once
// Writing a file so that, once the call returns, a crash or a power cut
// leaves either the whole new contents or the old file, never a part; and
// appending lines that any of our processes may append at once.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nerova {

// Written beside `file`, flushed to the disk, renamed over it, and the
// folder flushed too. Error text: the system's reason.
Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents);

// Rewrites `file` durably with what `rewrite` makes of its lines (left as it
// is when that is nothing). Appends from any process wait meanwhile, so a
// line is either among those read or lands in the rewritten file. A missing
// file is left missing; the new contents go through a temporary file of a
// name no one can guess. Error text: the system's reason.
using LinesRewrite = std::function<std::optional<std::string>(const std::vector<std::string>& lines)>;
Result<void> rewrite_lines_durably(const std::filesystem::path& file, const LinesRewrite& rewrite);

// Appends `line` and a line break in one write (the file opened for
// appending, so two processes never overwrite each other, and never while
// the file is rewritten), then flushes it.
// A write the disk took only in part is cut off again, and a line never
// starts glued to a torn one left by a crash. Error text: the system's reason.
Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line);

#ifndef _WIN32
// The one write of an append; tests hand in one that fails or stops short.
using WriteCall = long (*)(int fd, const void* data, unsigned long size);
Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line, WriteCall write_call);
#endif

// Every non-empty line of the file, without its line break, but for lines
// longer than kLongestLine, skipped without being held whole; none when it is
// missing, unreadable or not a regular file (a link is not followed).
std::vector<std::string> read_lines(const std::filesystem::path& file);

inline constexpr std::size_t kLongestLine = 64 * 1024;

// Cuts text fed piece by piece into those lines.
class LineCollector {
public:
    void feed(std::string_view piece);
    std::vector<std::string> finish();

private:
    void end_line();
    std::string current_;
    bool too_long_ = false;
    std::vector<std::string> lines_;
};

}  // namespace nerova
