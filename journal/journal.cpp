/*
 * Writes each step of a change as one encoded line, to the journal file or, when the path is
 * empty, to a vector in memory, and decodes those lines when asked. The id that begin returns ties
 * the later outcome and undo lines to their change, and entries() and trim() fold the decoded
 * lines to see them together. Reading and trimming go through our_line, so both leave out the same
 * lines.
 */
#include "journal/journal.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "base/clock.h"
#include "base/durable_file.h"
#include "base/process_id.h"

namespace nerova {
namespace {

// The counter is raised before use, so session "1700000000000-42" gives "1700000000000-42-1"
// first. A forked child inherits the counter's value, but its new session keeps the ids distinct.
std::string next_id() {
    static std::atomic<std::uint64_t> counter = 0;
    return process_session() + "-" + std::to_string(++counter);
}

// A line of ours whose change, if any, the program could have made.
std::optional<JournalLine> our_line(std::string_view text) {
    std::optional<JournalLine> line = decode_journal_line(text);
    if (line && line->type == LineType::Change && !change_is_ours(line->change)) return std::nullopt;
    return line;
}

}  // namespace

std::string process_session() {
    static std::mutex mutex;
    static std::uint32_t pid = 0;
    static std::string session;
    std::lock_guard lock(mutex);
    // A forked child inherits these statics, so the stored pid is compared on every call and a
    // mismatch builds a new session.
    if (session.empty() || pid != own_process_id()) {
        pid = own_process_id();
        session = std::to_string(epoch_milliseconds()) + "-" + std::to_string(pid);
    }
    return session;
}

JournalLine Journal::stamped(LineType type, std::string id) const {
    JournalLine line;
    line.type = type;
    line.id = std::move(id);
    line.session = process_session();
    line.time_ms = epoch_milliseconds();
    return line;
}

Result<void> Journal::append(const JournalLine& line) {
    const std::string text = encode_journal_line(line);
    // The mutex covers memory_ alone; the file branch does not take it.
    if (file_.empty()) {
        std::lock_guard lock(mutex_);
        memory_.push_back(text);
        return {};
    }
    return append_line_durably(file_, text);
}

Result<std::string> Journal::begin(const Change& change) {
    JournalLine line = stamped(LineType::Change, next_id());
    line.change = change;
    if (auto written = append(line); !written.ok()) return failure(written.error());
    return line.id;
}

Result<void> Journal::finish(const std::string& id, bool ok) {
    JournalLine line = stamped(LineType::Outcome, id);
    line.ok = ok;
    return append(line);
}

Result<std::string> Journal::record(const Change& change) {
    auto id = begin(change);
    if (!id.ok()) return id;
    // When this second write fails, the change line stays in the journal without an outcome, and
    // the caller gets the error instead of the id.
    if (auto finished = finish(id.value(), true); !finished.ok()) return failure(finished.error());
    return id;
}

Result<void> Journal::undone(const std::string& id) { return append(stamped(LineType::Undo, id)); }

Result<void> Journal::session_start() { return append(stamped(LineType::SessionStart, "")); }

Result<void> Journal::session_end() { return append(stamped(LineType::SessionEnd, "")); }

std::vector<JournalLine> Journal::lines(std::size_t* unreadable) const {
    std::vector<std::string> texts;
    if (file_.empty()) {
        std::lock_guard lock(mutex_);
        // Copied under the lock, so decoding runs without holding up writers.
        texts = memory_;
    } else {
        texts = read_lines(file_);
    }
    std::vector<JournalLine> lines;
    std::size_t skipped = 0;
    for (const std::string& text : texts) {
        if (auto line = our_line(text)) {
            lines.push_back(std::move(*line));
        } else {
            ++skipped;
        }
    }
    if (unreadable != nullptr) *unreadable = skipped;
    return lines;
}

std::vector<JournalEntry> Journal::entries() const { return fold_journal(lines(), process_session()); }

Result<void> Journal::trim(std::size_t limit, std::size_t keep) {
    if (file_.empty()) return {};
    return rewrite_lines_durably(file_, [&](const std::vector<std::string>& texts) -> std::optional<std::string> {
        std::vector<JournalLine> all;
        std::size_t changes = 0;
        for (const std::string& text : texts) {
            if (auto line = our_line(text)) {
                // Only change lines count towards the limit: with a limit of 100, 100 changes and
                // their 100 outcomes leave the file alone, and the 101st change triggers the
                // rewrite.
                changes += line->type == LineType::Change ? 1 : 0;
                all.push_back(std::move(*line));
            }
        }
        if (changes <= limit) return std::nullopt;
        std::string kept;
        const std::vector<std::string> live = live_entry_ids(fold_journal(all, process_session()));
        // The indexes point into `all`, so lines that our_line turned down are not carried into
        // the rewritten file.
        for (const std::size_t at : lines_to_keep(all, keep, live)) kept += encode_journal_line(all[at]) + "\n";
        return kept;
    });
}

}  // namespace nerova
