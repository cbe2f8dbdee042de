/*
 * Keeps the sessions as lines of one file, with no copy in memory: adding appends a line and then
 * trims, and reading parses the file again.
 */
#include "sessions/session_store.h"

#include <optional>
#include <string>
#include <utility>

#include "base/durable_file.h"

namespace nerova {

Result<void> SessionStore::add(const GameSession& session) {
    if (auto appended = append_line_durably(file_, session_line(session)); !appended.ok()) return appended;
    return rewrite_lines_durably(file_, [](const std::vector<std::string>& lines) -> std::optional<std::string> {
        // A file of 300 lines stays as it is; at 301 the loop starts at index 101 and keeps 200.
        if (lines.size() <= kTrimAbove) return std::nullopt;
        std::string kept;
        for (std::size_t i = lines.size() - kKeptSessions; i < lines.size(); ++i) kept += lines[i] + "\n";
        return kept;
    });
}

std::vector<GameSession> SessionStore::sessions() const {
    std::vector<GameSession> sessions;
    // A line that does not parse is passed over, so it cannot hide the others.
    for (const auto& line : read_lines(file_))
        if (auto session = read_session_line(line); session.ok()) sessions.push_back(std::move(session).value());
    return sessions;
}

Result<void> SessionStore::clear() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return {};
    return write_file_durably(file_, "");
}

}  // namespace nerova
