#pragma once
// Removes a user's own old files under one folder without ever leaving it:
// the temporary folder and the game caches the Lab empties.

#include <chrono>
#include <cstdint>
#include <string>

#include "base/result.h"

namespace nerova {

struct SweepRule {
    std::uint32_t owner = 0;          // only this user's files go
    std::int64_t changed_before = 0;  // seconds since the epoch: only files last changed earlier go
};

// Removes the regular files under `root` that match `rule`, at any depth up
// to 64 folders. Inside the tree no link is followed, no folder of another
// user or on another file system is entered, and a file that cannot go is
// left. The root itself may be a link. A missing root removes nothing; an
// unreadable one is a failure.
Result<std::uint64_t> sweep_own_files(const std::string& root, const SweepRule& rule);

// This process's user, and files last changed at least `min_age` ago.
SweepRule own_files_older_than(std::chrono::seconds min_age);

}  // namespace nerova
