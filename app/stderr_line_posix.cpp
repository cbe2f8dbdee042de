/*
 * Writes the text by its length, then a newline, to stderr.
 */
#include <cstdio>

#include "app/stderr_line.h"

namespace nerova {

void write_stderr_line(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace nerova
