#pragma once
// The journal of changes as the program writes and reads it: one per file,
// shared by the window and the keeper (ids carry the writing process's
// session), kept in memory when it has no file.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "base/result.h"
#include "journal/change_journal.h"

namespace nerova {

// This process's session: "<epoch-ms at first use>-<pid>"; a forked child
// has a session of its own.
std::string process_session();

class Journal {
public:
    explicit Journal(std::filesystem::path file) : file_(std::move(file)) {}

    // Writes the change line before the change is made; its id.
    Result<std::string> begin(const Change& change);
    // Writes whether the change succeeded.
    Result<void> finish(const std::string& id, bool ok);
    // A change made already, or one that cannot be given back: its change
    // and its outcome at once.
    Result<std::string> record(const Change& change);
    // The change `id` was given back.
    Result<void> undone(const std::string& id);
    Result<void> session_start();
    Result<void> session_end();

    // Every line that reads as one of ours, in the file's order; a line
    // that does not (torn, or a change the program could not have made) is
    // left out and counted in `unreadable`.
    std::vector<JournalLine> lines(std::size_t* unreadable = nullptr) const;
    std::vector<JournalEntry> entries() const;

    // Rewrites the file with the newest `keep` entries' lines once it holds
    // more than `limit` entries; lines other processes append meanwhile wait
    // for it and are kept.
    Result<void> trim(std::size_t limit, std::size_t keep);

    const std::filesystem::path& file() const { return file_; }

private:
    Result<void> append(const JournalLine& line);
    JournalLine stamped(LineType type, std::string id) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;  // memory_
    std::vector<std::string> memory_;
};

}  // namespace nerova
