/*
 * Hands out whole lines from the front of the waiting bytes. An empty result means either an
 * unfinished line or one over the bound, and overflowed() tells which.
 */
#include "keeper/common/line_buffer.h"

namespace nerova {

std::optional<std::string> LineBuffer::next_line() {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos || end > most_bytes_) return std::nullopt;
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

bool LineBuffer::overflowed() const {
    const std::size_t end = pending_.find('\n');
    return end == std::string::npos ? pending_.size() > most_bytes_ : end > most_bytes_;
}

}  // namespace nerova
