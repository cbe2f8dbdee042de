/*
 * Gathers a line in `current_` across pieces and stores it at its line break. Once a line grows
 * too long, its text is dropped and the rest ignored up to the next break.
 */
#include "base/durable_file.h"

namespace nerova {

void LineCollector::feed(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        if (!too_long_) {
            // The extra character leaves room for a "\r" that end_line removes.
            if (current_.size() + part.size() > kLongestLine + 1) {
                too_long_ = true;
                current_.clear();
                current_.shrink_to_fit();
            } else {
                current_.append(part);
            }
        }
        // The unfinished line waits for the next piece.
        if (end == std::string_view::npos) return;
        end_line();
        piece.remove_prefix(end + 1);
    }
}

void LineCollector::end_line() {
    if (!current_.empty() && current_.back() == '\r') current_.pop_back();
    // Without a "\r" to remove, a line one character over the limit gets this far and is dropped
    // here.
    if (!too_long_ && !current_.empty() && current_.size() <= kLongestLine) lines_.push_back(current_);
    current_.clear();
    too_long_ = false;
}

std::vector<std::string> LineCollector::finish() {
    // Keeps a last line that has no line break.
    end_line();
    return std::move(lines_);
}

}  // namespace nerova
