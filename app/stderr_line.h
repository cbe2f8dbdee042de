#pragma once
// One line on the standard error stream. A windowed Windows program has no
// console: the line is seen only where the stream is redirected.

#include <string_view>

namespace nerova {

void write_stderr_line(std::string_view text);

}  // namespace nerova
